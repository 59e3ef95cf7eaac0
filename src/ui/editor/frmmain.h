#pragma once

#include "editor/editoractions.h"
#include "editor/messages.h"
#include "editor/openitem.h"
#include "editor/statuspanels.h"
#include "item/fileaccess.h"
#include "item/itemdocument.h"

#include <QMainWindow>
#include <QPixmap>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnholt {

namespace game {
class GameData;
struct GameResource;
} // namespace game

class GameSession;
class GameSetting;
class IconPictures;
class ItemDrop;
class ItemPanels;
class ItemSaver;
class ItemViewLink;
class PatchExport;
class ProgramEnd;
struct StatusPanels;
class frmGet;
class frmItemView;

/// The editor's main window. It owns the one item document and composes the parts that act on
/// it: the open item (file, origin, why it is not saved), the panels of its boxes, the saver,
/// the link to the view of the whole item, the game's session and the commands, whose enable
/// states follow one state. Its slots pass the user's commands on to them.
class frmMain : public QMainWindow, public EditorActions {
    Q_OBJECT

public:
    /// Reads the game folder through `gameFolder` at start-up (Form_Load).
    frmMain(Messages& messages, const std::function<std::string()>& gameFolder,
            QWidget* parent = nullptr);
    ~frmMain() override;

    /// The open item and the window's state flags.
    ItemDocument& document() { return mDoc; }
    const ItemDocument& document() const { return mDoc; }
    frmGet& openDialog() { return *mGet; }

    /// The files items are read from and saved into; the system's by default.
    void setFileAccess(FileAccess& files) { mFiles = &files; }

    /// What ending the program does; QApplication::exit by default.
    void setProgramEnd(std::function<void()> end);

    /// Opens a file as File/Open does once a file is chosen: when the open item has edits not
    /// saved, asks first (No keeps everything as it was); then the window is cleared, the file
    /// read and presented, and the status bar shows `fileName`. False when nothing was opened
    /// (the message has been shown, or the user kept the edits).
    bool loadFile(const QString& path, const QString& fileName);

    /// Whether the open item has edits that are not saved (the title's modified mark).
    bool hasUnsavedEdits() const { return isWindowModified(); }
    /// Whether the open item can be saved; why not, for the status bar, when it cannot.
    bool itemWritable() const { return mItem.writable(); }
    const QString& whyNotSaved() const { return mItem.refusal(); }

    /// The game whose names, icons and items the window shows; null for none. The item on
    /// screen is shown again with the game's names and pictures.
    void useGame(std::shared_ptr<game::GameData> game);
    game::GameData* game() const;
    /// Where Choose Game Folder remembers the folder chosen; nothing is remembered without one.
    void setGameSetting(GameSetting* setting);
    /// Gives the picture of an icon name of the game in use (the game's own pictures are set
    /// with the game).
    void setIconLookup(std::function<QPixmap(const QString&)> lookup);
    IconPictures& iconPictures();

    /// Opens an item of the game: one in an override folder as File/Open opens a file; one
    /// only in an archive read only, from its bytes in memory. Asks first when the open item
    /// has edits not saved. False when nothing was opened.
    bool openGameItem(const game::GameResource& item);

    // Menu commands.
    void mnuOpen_Click();
    void mnuSave_Click();
    void MNUclose_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void mnuChooseGame_Click();
    void mnuOpenFromGame_Click();
    void mnuCopyToOverride_Click();
    /// Shows the open override item against the game's original of it, in a window beside.
    void mnuCompareOriginal_Click();
    /// Opens the view of the whole item beside the window, made on first use.
    void mnuWholeItem_Click();
    /// Shows the open item's changes as the mod installer's patch, and writes it where the user
    /// chooses.
    void mnuExportPatch_Click();
    /// Puts a backup of the open item back in place of its file, chosen from a list.
    void mnuRestoreBackup_Click();

    ElidedLabel* StatusBar1;     ///< the status bar's first panel: the file name and its state
    ElidedLabel* StatusItemName; ///< the item's names from the game's strings
    ElidedLabel* StatusGame;     ///< the game in use

protected:
    void closeEvent(QCloseEvent* event) override; // Form_Unload
    void changeEvent(QEvent* event) override;

private:
    /// Connects each command to its slot.
    void connectActions();
    /// The commands' enable states follow the open item and the game.
    void updateActions();
    /// Marks the window modified on the user's edit of the open item.
    void itemEdited(bool modified);
    /// Loads a file through `files` without asking; `readOnlyWhere` names the archive of an
    /// item read from one (never saved), else empty.
    bool loadFrom(FileAccess& files, const QString& path, const QString& fileName,
                  const QString& readOnlyWhere);
    /// Reads the open item again from its file, as it now is.
    bool reload();
    /// Fills the boxes, panels, check boxes and blocks from the document just read.
    void presentDocument();
    /// Shows the open item again from whole bytes in memory (its structures moved), keeping it
    /// writable and its edits unsaved.
    void showItemBytes(std::span<const std::uint8_t> bytes);
    /// Close's work, without the question.
    void closeItem();
    /// When the open item has edits not saved, asks whether to drop them; true to go on.
    bool confirmDiscard();
    /// Saving allowed, or refused for `why`: Save, the boxes and the modified mark follow.
    void setWritable(const QString& why);
    /// The item's names and descriptions from the game's strings, in the status bar.
    void showItemNames();
    /// Whether Compare with Original applies to the open item: an override file of an item the
    /// archives hold.
    void findComparable();
    /// The folder File/Open starts in: the open item's, else the game's override folder.
    QString openStartFolder() const;
    /// Whether Exit and the close button ask before the program ends.
    bool exitAsks() const;
    /// The view, made (and filled with the open item) when first asked for.
    frmItemView& itemView();
    /// Shows the open item in the view, as the boxes were read.
    void showInItemView();
    /// The first panel of the status bar: the file, its state, and what happened to it on disk.
    void showFileState();

    Messages& mMessages;
    FileAccess* mFiles = &systemFiles();
    ItemDocument mDoc;
    /// The open item: its file name, origin and why it cannot be saved.
    OpenItem mItem;
    std::unique_ptr<ItemPanels> mPanels;
    std::unique_ptr<StatusPanels> mStatus;
    std::unique_ptr<frmGet> mGet;
    /// Exit and the close button.
    std::unique_ptr<ProgramEnd> mEnd;
    std::unique_ptr<GameSession> mSession;
    ItemDrop* mDrop;
    /// The view of the whole item, made on first use.
    std::unique_ptr<ItemViewLink> mView;
    std::unique_ptr<ItemSaver> mSaver;
    /// File/Export Changes as Patch…, a child of the window.
    PatchExport* mPatch;
    /// A shield's save has begun: Save stays disabled until the item's writability is decided
    /// again.
    bool mSaveHeld = false;
};

} // namespace varnholt
