#pragma once

class QAction;
class QMainWindow;

namespace varnholt {

/// What the window's commands follow: the facts of the open item and the game, held by their
/// owners and gathered here, so that every enable state is decided in one place.
struct EditorState {
    bool itemOpen = false;
    /// The open item can be saved (no reason why not).
    bool writable = false;
    /// A shield's save has begun: Save stays disabled until the item's writability is decided
    /// again.
    bool saveHeld = false;
    /// The open item was read from one of the game's archives.
    bool archived = false;
    /// The open item is an override file of an item the archives hold.
    bool comparable = false;
    bool hasGame = false;
};

/// The main window's menus and commands: File (Open, Save, Close, the game's commands, Exit),
/// About, View and Edit, with Save's keys for an item that cannot be saved. The window inherits
/// them as a form inherits its designed controls, builds them with setupActions() and connects
/// them; their enable states follow enableFor().
class EditorActions {
public:
    /// Builds the menus on `window`'s menu bar.
    void setupActions(QMainWindow& window);

    /// Enables each command as `state` allows. Undo and Redo follow the item's history instead.
    void enableFor(const EditorState& state);

    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* MNUclose;
    QAction* mnuChooseGame;
    QAction* mnuOpenFromGame;
    QAction* mnuCopyToOverride;
    QAction* mnuCompareOriginal;
    /// The open item's changes as the mod installer's patch, shown before it is written.
    QAction* mnuExportPatch;
    QAction* mnuRestoreBackup;
    QAction* mnuExit;
    QAction* mnuAbout;
    QAction* mnuWholeItem;
    /// Undo and Redo of the item's edits (the whole item's history): enabled once the view of
    /// the whole item has been opened.
    QAction* mnuEditUndo;
    QAction* mnuEditRedo;
    /// Not in the menu: Save's keys while Save is disabled for the open item.
    QAction* mnuSaveRefused;
};

} // namespace varnholt
