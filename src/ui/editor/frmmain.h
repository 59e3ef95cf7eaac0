#pragma once

#include "editor/messages.h"
#include "item/fileaccess.h"
#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <QMainWindow>
#include <QPixmap>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMimeData;
class QLabel;
class QLineEdit;

namespace varnholt {

namespace game {
class GameData;
struct GameResource;
} // namespace game

class BytesFileAccess;
class GameIcons;
class GameSetting;
class IconPictures;

class CategoryPanels;
class CommonFields;
class FeatureFrame;
class FlagBoxes;
class FlagTabs;
class frmGet;

/// The editor's main window. It owns the one item document and runs the File menu's commands.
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

    /// Loads a file as a successful Open does after the dialog: the window is cleared, the
    /// file read and presented; the status bar shows `fileName`. False when it could not be
    /// read (the message has been shown).
    bool loadFile(const QString& path, const QString& fileName);

    /// The game whose names, icons and items the window shows; null for none. The item on
    /// screen is shown again with the game's names and pictures.
    void useGame(std::shared_ptr<game::GameData> game);
    game::GameData* game() const { return mGame.get(); }
    /// Where Choose Game Folder remembers the folder chosen; nothing is remembered without one.
    void setGameSetting(GameSetting* setting) { mSetting = setting; }
    /// Gives the picture of an icon name of the game in use (the game's own pictures are set
    /// with the game).
    void setIconLookup(std::function<QPixmap(const QString&)> lookup);
    IconPictures& iconPictures() { return *mPictures; }

    /// Opens an item of the game: one in an override folder as File/Open opens a file; one
    /// only in an archive read only, from its bytes in memory. False when it could not be read
    /// (the message has been shown).
    bool openGameItem(const game::GameResource& item);
    /// The archive of the item on screen when it was opened from one, else empty.
    QString archivedFrom() const;

    // Menu commands.
    void mnuOpen_Click();
    void mnuSave_Click();
    void MNUclose_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void mnuChooseGame_Click();
    void mnuOpenFromGame_Click();
    void mnuCopyToOverride_Click();

    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* MNUclose;
    QAction* mnuExit;
    QAction* mnuAbout;
    QAction* mnuChooseGame;
    QAction* mnuOpenFromGame;
    QAction* mnuCopyToOverride;
    QLabel* StatusBar1;     ///< the status bar's first panel: the file name
    QLabel* StatusItemName; ///< the item's names from the game's strings
    QLabel* StatusGame;     ///< the game in use

    /// The local item file (".itm" in any case) a drag carries, alone; nullopt for anything
    /// else, which the window refuses.
    static std::optional<QString> droppedItemFile(const QMimeData* data);

protected:
    void closeEvent(QCloseEvent* event) override; // Form_Unload
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    /// Places the window on the screen: centred when it fits, else filling the screen from its
    /// top left corner with the client area scrolling inside.
    void fitScreen();
    /// Marks the window modified on the user's first edit of a box of the open item.
    void watchEdits(QWidget* client);
    /// Loads a file through `files`; `readOnlyWhere` names the archive of an item read from
    /// one (Save stays disabled), else empty.
    bool loadFrom(FileAccess& files, const QString& path, const QString& fileName,
                  const QString& readOnlyWhere);
    /// The item's names and descriptions from the game's strings, in the status bar.
    void showItemNames(FileAccess& files);
    void showFeatures(bool shown);
    void endProgram();
    bool askExitWithoutSaving();
    /// Converts a number box for Save into its document field; on refusal tells the user,
    /// focuses the box and returns false.
    bool collectNumber(QLineEdit* box, const QString& name, FieldId field);
    /// Takes every box that Save reads into the document; false (after telling the user)
    /// when a number was refused.
    bool collectBoxes();
    void refuse(QWidget* box, const QString& field, std::int64_t smallest, std::int64_t largest);
    /// The save's message: success, or which of the fields the window shows lie past the end
    /// of the file and were not written.
    Message savedMessage(const std::vector<FieldId>& skipped) const;

    Messages& mMessages;
    FileAccess* mFiles = &systemFiles();
    ItemDocument mDoc;
    CommonFields* mFields;
    CategoryPanels* mPanels;
    FlagBoxes* mFlags;
    QWidget* mFeaturesPage;
    FeatureFrame* mFeatures;
    FlagTabs* mTabs;
    std::unique_ptr<frmGet> mGet;
    std::function<void()> mEndProgram;
    bool mEnding = false;
    IconPictures* mPictures;
    std::shared_ptr<game::GameData> mGame;
    std::unique_ptr<GameIcons> mIcons; ///< the pictures of mGame's icons
    GameSetting* mSetting = nullptr;
    /// The item on screen when it was read from an archive: its bytes and its resource.
    std::unique_ptr<BytesFileAccess> mArchived;
    std::unique_ptr<game::GameResource> mArchivedItem;
};

} // namespace varnholt
