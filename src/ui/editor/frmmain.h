#pragma once

#include "editor/messages.h"
#include "editor/statuspanels.h"
#include "item/fileaccess.h"
#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <QMainWindow>
#include <QPixmap>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;

namespace varnholt {

namespace game {
class GameData;
struct GameResource;
} // namespace game

struct ArchivedItem;
class GameSession;
class GameSetting;
class IconPictures;
class ItemDrop;
class ItemLock;
class ItemOnDisk;
struct StatusPanels;

class CategoryPanels;
class CommonFields;
class FeatureFrame;
class FlagBoxes;
class FlagTabs;
class frmGet;
class frmItemView;
class WindowBoxes;

/// The editor's main window. It owns the one item document and runs the File menu's commands;
/// the game, dropped files, the save's report and the read-only state are parts of their own.
class frmMain : public QMainWindow {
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
    void setProgramEnd(std::function<void()> end) { mEndProgram = std::move(end); }

    /// Opens a file as File/Open does once a file is chosen: when the open item has edits not
    /// saved, asks first (No keeps everything as it was); then the window is cleared, the file
    /// read and presented, and the status bar shows `fileName`. False when nothing was opened
    /// (the message has been shown, or the user kept the edits).
    bool loadFile(const QString& path, const QString& fileName);

    /// Whether the open item has edits that are not saved (the title's modified mark).
    bool hasUnsavedEdits() const { return isWindowModified(); }
    /// Whether the open item can be saved; why not, for the status bar, when it cannot.
    bool itemWritable() const { return mSaveRefusal.isEmpty(); }
    const QString& whyNotSaved() const { return mSaveRefusal; }

    /// The game whose names, icons and items the window shows; null for none. The item on
    /// screen is shown again with the game's names and pictures.
    void useGame(std::shared_ptr<game::GameData> game);
    game::GameData* game() const;
    /// Where Choose Game Folder remembers the folder chosen; nothing is remembered without one.
    void setGameSetting(GameSetting* setting);
    /// Gives the picture of an icon name of the game in use (the game's own pictures are set
    /// with the game).
    void setIconLookup(std::function<QPixmap(const QString&)> lookup);
    IconPictures& iconPictures() { return *mPictures; }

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
    /// Puts a backup of the open item back in place of its file, chosen from a list.
    void mnuRestoreBackup_Click();

    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* MNUclose;
    QAction* mnuExit;
    QAction* mnuAbout;
    QAction* mnuChooseGame;
    QAction* mnuOpenFromGame;
    QAction* mnuCopyToOverride;
    QAction* mnuCompareOriginal;
    QAction* mnuWholeItem;
    QAction* mnuRestoreBackup;
    /// Undo and Redo of the item's edits (the whole item's history): enabled once the view
    /// of the whole item has been opened.
    QAction* mnuEditUndo;
    QAction* mnuEditRedo;
    /// Save's shortcut while Save is disabled for an open item: says in the status bar why
    /// nothing is saved.
    QAction* mnuSaveRefused;
    ElidedLabel* StatusBar1;     ///< the status bar's first panel: the file name and its state
    ElidedLabel* StatusItemName; ///< the item's names from the game's strings
    ElidedLabel* StatusGame;     ///< the game in use

protected:
    void closeEvent(QCloseEvent* event) override; // Form_Unload
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    /// Places the window on the screen: centred when it fits, else filling the screen from its
    /// top left corner with the client area scrolling inside.
    void fitScreen();
    /// Marks the window modified on the user's first edit of a box of the open item.
    void watchEdits(QWidget* client);
    /// Loads a file through `files` without asking; `readOnlyWhere` names the archive of an
    /// item read from one (never saved), else empty.
    bool loadFrom(FileAccess& files, const QString& path, const QString& fileName,
                  const QString& readOnlyWhere);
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
    /// Compare with Original is enabled for an override file of an item the archives hold.
    void enableCompareOriginal();
    void showFeatures(bool shown);
    void endProgram();
    bool askExitWithoutSaving();
    /// The folder File/Open starts in: the open item's, else the game's override folder.
    QString openStartFolder() const;
    /// Whether Exit and the close button ask before the program ends.
    bool exitAsks() const;
    /// Converts a number box for Save into its document field; on refusal tells the user,
    /// focuses the box and returns false.
    bool collectNumber(QLineEdit* box, const QString& name, FieldId field);
    /// Takes every box that Save reads into the document; false (after telling the user)
    /// when a number was refused.
    bool collectBoxes();
    void refuse(QWidget* box, const QString& field, std::int64_t smallest, std::int64_t largest);

    // The whole item's view: made on first use; until then none of these does anything.
    /// The view, made (and filled with the open item) when first asked for.
    frmItemView& itemView();
    /// Shows the open item in the view, as the boxes were read.
    void showInItemView();
    /// The game's names, texts, pictures and resources for the view.
    void giveItemViewGame();
    /// Writes the boxes' fields and the view's field edits in place, in one write into the file
    /// as it was read; says why when nothing was saved.
    bool saveInPlace(std::vector<FieldId>& skipped);
    /// The first panel of the status bar: the file, its state, and what happened to it on disk.
    void showFileState();
    /// False, after saying why or asking whether to reload, when the file on disk is no longer
    /// the one the item was read from.
    bool fileStillAsRead();
    /// Offers to read the item again from its file, which another program changed.
    void offerReload();
    /// Save of an item whose effects or abilities were added, removed or moved: the file is
    /// written anew; false when nothing was saved (the user has been told why).
    bool saveNewLayout(std::vector<FieldId>& skipped);

    Messages& mMessages;
    FileAccess* mFiles = &systemFiles();
    ItemDocument mDoc;
    CommonFields* mFields;
    CategoryPanels* mPanels;
    FlagBoxes* mFlags;
    QWidget* mFeaturesPage;
    FeatureFrame* mFeatures;
    FlagTabs* mTabs;
    std::unique_ptr<StatusPanels> mStatus;
    std::unique_ptr<frmGet> mGet;
    std::function<void()> mEndProgram;
    bool mEnding = false;
    IconPictures* mPictures;
    std::unique_ptr<GameSession> mSession;
    ItemDrop* mDrop;
    std::unique_ptr<ItemLock> mLock;
    /// Why the open item cannot be saved; empty when it can, or when no item is open.
    QString mSaveRefusal;
    /// The open item's file name as the status bar shows it.
    QString mFileName;
    /// The item on screen when it was read from an archive.
    std::unique_ptr<ArchivedItem> mArchived;
    /// The view of the whole item and the boxes' fields it edits through them; null until the
    /// view is first opened.
    frmItemView* mItemView = nullptr;
    std::unique_ptr<WindowBoxes> mHeldBoxes;
    /// Whether no save of the open item has written its file anew yet: the first one keeps a
    /// backup of the file as opened.
    bool mFirstNewLayout = true;
    /// The backup kept by that save.
    std::filesystem::path mLayoutBackup;
    /// The open item's file as last read or saved, and what happened to it on disk since.
    ItemOnDisk* mOnDisk;
    /// The first panel's state after the file's name ("\u2014 read only"), without what
    /// happened to the file on disk.
    QString mFileState;
    /// Where the last save in a new layout kept the file as it was, shown after the state until
    /// the next action.
    QString mBackupNote;
    /// Whether the item last loaded could be saved when it was loaded: Exit asks after a load
    /// without a save only then.
    bool mLoadedWritable = false;
};

} // namespace varnholt
