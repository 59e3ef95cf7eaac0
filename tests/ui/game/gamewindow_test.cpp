// The main window with a game: the game in the status bar, the item's names from the game's
// strings, items opened from the game (override and archive), Copy to Override, Choose Game
// Folder, and the window unchanged without a game.

#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "editor/iconpictures.h"
#include "game/gamechoice.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "samplegame.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace varnholt {
namespace {

using test::readAll;
using test::ScriptedMessages;
using test::TempDir;

/// Writes the sample game into a folder.
void writeSampleGame(const std::filesystem::path& folder) {
    for (const GameFile& file : makeSampleGame()) {
        const std::filesystem::path path = folder / std::filesystem::path(file.path);
        std::filesystem::create_directories(path.parent_path());
        test::writeAll(path, file.bytes);
    }
}

std::shared_ptr<game::GameData> openGame(const std::filesystem::path& folder) {
    auto opened = openGameFolder(folder);
    EXPECT_TRUE(opened.ok()) << opened.error;
    return opened.value;
}

class GameWindow : public testing::Test {
protected:
    GameWindow() : window(messages, [] { return std::string(); }) {
        window.setProgramEnd([] {});
        writeSampleGame(dir.path());
    }

    game::GameResource item(const char* name) {
        const auto found = window.game()->resources().find(name, game::restype::Itm);
        EXPECT_TRUE(found) << name;
        return found.value_or(game::GameResource{});
    }
    QString folderText() const { return QDir::toNativeSeparators(fromFilePath(dir.path())); }

    TempDir dir;
    ScriptedMessages messages;
    frmMain window;
};

TEST_F(GameWindow, WithoutAGameTheWindowIsAsBefore) {
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("No game found"));
    EXPECT_FALSE(window.mnuOpenFromGame->isEnabled());
    EXPECT_FALSE(window.mnuCopyToOverride->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Varnholt - Baldur's Gate"));
    const auto path = dir.path() / "override" / "VHSW1H01.itm";
    ASSERT_TRUE(window.loadFile(fromFilePath(path), QStringLiteral("VHSW1H01.itm")));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHSW1H01.itm"));
    EXPECT_EQ(window.StatusItemName->text(), QString());
    EXPECT_TRUE(window.mnuSave->isEnabled());
    for (QLabel* picture : {window.iconPictures().picInvenPic, window.iconPictures().picRCPic,
                            window.iconPictures().picStorPic, window.iconPictures().picQuickSPic})
        EXPECT_TRUE(picture->isHidden()) << picture->objectName().toStdString();
}

TEST_F(GameWindow, ShowsTheGameAndTheItemNamesFromItsStrings) {
    const auto path = dir.path() / "override" / "VHSW1H01.itm";
    // An item loaded before the game is found gets its names once the game is in use.
    ASSERT_TRUE(window.loadFile(fromFilePath(path), QStringLiteral("VHSW1H01.itm")));
    window.useGame(openGame(dir.path()));
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("Baldur's Gate \u2014 ") + folderText());
    EXPECT_TRUE(window.mnuOpenFromGame->isEnabled());
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHSW1H01.itm"));
    EXPECT_EQ(window.StatusItemName->text(),
              QStringLiteral("Varnholt Longsword +1 (unidentified: Long Sword)"));
    EXPECT_TRUE(
        window.StatusItemName->toolTip().startsWith(QStringLiteral("Forged in the hill town")))
        << window.StatusItemName->toolTip().toStdString();
    EXPECT_TRUE(window.StatusItemName->toolTip().endsWith(
        QStringLiteral("\n\nUnidentified: A long sword of fine make, its edge keener than most.")));
    // The caption stays the window's own.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Varnholt - Baldur's Gate"));

    window.MNUclose_Click();
    EXPECT_EQ(window.StatusItemName->text(), QString());
    EXPECT_EQ(window.StatusItemName->toolTip(), QString());
}

TEST_F(GameWindow, StringNumbersOutsideTheTableGiveNoName) {
    window.useGame(openGame(dir.path()));
    auto bytes = readAll(dir.path() / "override" / "VHSW1H01.itm");
    for (std::size_t at :
         {std::size_t{0x08}, std::size_t{0x0C}, std::size_t{0x50}, std::size_t{0x54}}) {
        bytes[at] = 0x40;
        bytes[at + 1] = 0x42;
        bytes[at + 2] = 0x0F;
        bytes[at + 3] = 0x00; // 1,000,000: far past the sample table's end
    }
    const auto path = dir.path() / "FAR.ITM";
    test::writeAll(path, bytes);
    ASSERT_TRUE(window.loadFile(fromFilePath(path), QStringLiteral("FAR.ITM")));
    EXPECT_EQ(window.StatusItemName->text(), QString());
    EXPECT_EQ(window.StatusItemName->toolTip(), QString());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(GameWindow, AnItemInOverrideOpensAsFileOpenDoes) {
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("vhsw1h01")));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHSW1H01.itm"));
    EXPECT_TRUE(window.mnuSave->isEnabled());
    EXPECT_FALSE(window.mnuCopyToOverride->isEnabled());
    EXPECT_EQ(window.document().savegame, dir.path() / "override" / "VHSW1H01.itm");
}

TEST_F(GameWindow, AnArchivedItemOpensReadOnlyAndCopiesToOverride) {
    window.useGame(openGame(dir.path()));
    const auto archived = window.game()->resources().read("VHAXE01", game::restype::Itm);
    ASSERT_TRUE(archived.ok());
    ASSERT_TRUE(window.openGameItem(item("VHAXE01")));
    EXPECT_EQ(window.StatusBar1->text(),
              QStringLiteral("VHAXE01.ITM \u2014 in data/Items.bif \u2014 read only"));
    EXPECT_EQ(window.StatusItemName->text(),
              QStringLiteral("Woodsman's Battle Axe (unidentified: Battle Axe)"));
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_TRUE(window.mnuCopyToOverride->isEnabled());
    EXPECT_EQ(window.document().Cost, archived.value[0x34] | (archived.value[0x35] << 8));
    // Save cannot reach a file through the archived item, even when called.
    window.mnuSave_Click();
    EXPECT_TRUE(messages.shown.isEmpty());

    window.mnuCopyToOverride_Click();
    EXPECT_TRUE(messages.shown.isEmpty());
    const auto copy = dir.path() / "override" / "VHAXE01.ITM";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(readAll(copy), archived.value);
    // The copy is open for editing.
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHAXE01.ITM"));
    EXPECT_TRUE(window.mnuSave->isEnabled());
    EXPECT_FALSE(window.mnuCopyToOverride->isEnabled());
    EXPECT_EQ(window.document().savegame, copy);
    // Only the copy was made: no temporary file stays beside it.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "override"))
        files += entry.path().filename().string().rfind("VHAXE01", 0) == 0 ? 1u : 0u;
    EXPECT_EQ(files, 1u);
}

TEST_F(GameWindow, CopyToOverrideNeverOverwrites) {
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("VHWAND01")));
    // Another program puts a file of that name, in other case, into override meanwhile.
    const auto existing = dir.path() / "override" / "vhwand01.itm";
    test::writeAll(existing, {1, 2, 3});
    window.mnuCopyToOverride_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0],
              (Message{QStringLiteral("override/vhwand01.itm already exists. Nothing was "
                                      "copied: open that file to edit it."),
                       QStringLiteral("Copy to Override"), Message::Buttons::Ok,
                       Message::Icon::Exclamation}));
    EXPECT_EQ(readAll(existing), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "override" / "VHWAND01.ITM"));
    // The archived item stays on screen, read only.
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_TRUE(window.mnuCopyToOverride->isEnabled());
}

TEST_F(GameWindow, CopyToOverrideThatCannotWriteLeavesNothing) {
    // A game whose "override" is a file: nothing can be made inside it, even by root.
    std::filesystem::remove_all(dir.path() / "override");
    test::writeAll(dir.path() / "override", {0});
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("VHGEM01")));
    window.mnuCopyToOverride_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(
        QStringLiteral("override/VHGEM01.ITM could not be written: ")))
        << messages.shown[0].prompt.toStdString();
    EXPECT_TRUE(messages.shown[0].prompt.endsWith(QStringLiteral(". Nothing was copied.")));
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Critical);
    EXPECT_EQ(readAll(dir.path() / "override"), (std::vector<std::uint8_t>{0}));
    EXPECT_FALSE(window.mnuSave->isEnabled());
}

TEST_F(GameWindow, CopyToOverrideRefusesAReadOnlyFolder) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("VHBOW01")));
    const auto folder = dir.path() / "override";
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    window.mnuCopyToOverride_Click();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(
        QStringLiteral("override/VHBOW01.ITM could not be written: ")));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().rfind("VHBOW01", 0), 0u) << entry.path();
}

TEST_F(GameWindow, ChooseGameFolderRefusesAFolderWithoutKeyAndRemembersAGame) {
    TempDir settings;
    GameSetting setting(fromFilePath(settings.path() / "varnholt.ini"));
    window.setGameSetting(&setting);
    TempDir empty;

    messages.folders = {QString(), fromFilePath(empty.path()), fromFilePath(dir.path())};
    window.mnuChooseGame_Click(); // cancelled
    EXPECT_EQ(window.game(), nullptr);
    EXPECT_TRUE(messages.shown.isEmpty());

    window.mnuChooseGame_Click(); // a folder without chitin.key
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0],
              (Message{QStringLiteral("The folder \"%1\" holds no chitin.key: it is not a game "
                                      "folder. The game in use stays as it was.")
                           .arg(fromFilePath(empty.path())),
                       QStringLiteral("Choose Game Folder"), Message::Buttons::Ok,
                       Message::Icon::Exclamation}));
    EXPECT_EQ(window.game(), nullptr);
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("No game found"));
    EXPECT_FALSE(setting.folder());

    window.mnuChooseGame_Click(); // the game
    ASSERT_NE(window.game(), nullptr);
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("Baldur's Gate \u2014 ") + folderText());
    EXPECT_EQ(messages.folderQuestions, QStringList(3, QStringLiteral("Choose Game Folder")));
    // Remembered across runs: a new setting object on the same store reads it, and it is the
    // game used at the next start.
    GameSetting again(fromFilePath(settings.path() / "varnholt.ini"));
    ASSERT_TRUE(again.folder());
    EXPECT_EQ(*again.folder(), dir.path());
    QString problem;
    const auto next = openGameAtStart(std::nullopt, again, &problem);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->folder(), dir.path());
    EXPECT_TRUE(problem.isEmpty());
}

TEST_F(GameWindow, TheCommandLineGameComesFirstAndANonGameIsReported) {
    TempDir settings;
    GameSetting setting(fromFilePath(settings.path() / "varnholt.ini"));
    TempDir empty;
    setting.remember(empty.path()); // no longer a game: passed over
    QString problem;
    const auto chosen = openGameAtStart(dir.path(), setting, &problem);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->folder(), dir.path());

    EXPECT_EQ(openGameAtStart(empty.path(), setting, &problem), nullptr);
    EXPECT_EQ(problem, QStringLiteral("The folder \"%1\" holds no chitin.key: it is not a game "
                                      "folder.")
                           .arg(fromFilePath(empty.path())));
}

/// A picture lookup that knows one name, and counts what it was asked.
struct OneIcon {
    QStringList asked;
    QPixmap operator()(const QString& name) {
        asked.append(name);
        if (name.compare(QStringLiteral("ISW1H04"), Qt::CaseInsensitive) != 0)
            return {};
        QPixmap picture(64, 32);
        picture.fill(Qt::red);
        return picture;
    }
};

TEST_F(GameWindow, IconPicturesFollowTheBoxes) {
    window.useGame(openGame(dir.path()));
    auto lookup = std::make_shared<OneIcon>();
    window.setIconLookup([lookup](const QString& name) { return (*lookup)(name); });
    ASSERT_TRUE(window.openGameItem(item("VHSW1H01")));
    IconPictures& pictures = window.iconPictures();
    QLabel* inventory = pictures.picInvenPic;
    EXPECT_TRUE(inventory->isVisibleTo(&window));
    ASSERT_FALSE(inventory->pixmap().isNull());
    // Made smaller to fit its frame, keeping its shape; never larger.
    EXPECT_LE(inventory->pixmap().width(), inventory->contentsRect().width());
    EXPECT_EQ(inventory->pixmap().width(), 2 * inventory->pixmap().height());
    EXPECT_EQ(inventory->toolTip(), QStringLiteral("ISW1H04 (64 x 32)"));

    QComboBox* box = window.findChild<QComboBox*>(QStringLiteral("txtInvenPic"));
    ASSERT_NE(box, nullptr);
    box->setEditText(QStringLiteral("NOSUCH"));
    EXPECT_TRUE(inventory->pixmap().isNull());
    EXPECT_EQ(inventory->toolTip(), QStringLiteral("No icon named NOSUCH in this game"));
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(QStringLiteral("isw1h04"));
    EXPECT_FALSE(inventory->pixmap().isNull());

    // The frames stand right of the boxes and clear of every control the window had.
    // (The category panels too, which are hidden while no item of theirs is open.)
    for (QLabel* picture :
         {pictures.picInvenPic, pictures.picRCPic, pictures.picStorPic, pictures.picQuickSPic}) {
        for (QWidget* other : window.centralWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (other == picture || other->objectName().startsWith(QStringLiteral("pic")))
                continue;
            EXPECT_FALSE(picture->geometry().intersects(other->geometry()))
                << picture->objectName().toStdString() << " covers "
                << other->objectName().toStdString();
        }
    }

    // No game, no pictures.
    window.useGame(nullptr);
    EXPECT_TRUE(inventory->isHidden());
}

} // namespace
} // namespace varnholt
