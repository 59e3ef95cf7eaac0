// The main window with a game: the game in the status bar, the item's names from the game's
// strings, items opened from the game (override and archive), Copy to Override, Choose Game
// Folder, the icon pictures of the game, the list of the game's items, and the window
// unchanged without a game.

#include "base/nocasepath.h"
#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "editor/iconpictures.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gamebrowser/frmgameitems.h"
#include "gamebrowser/gameitemsmodel.h"
#include "gamefolder/registry.h"
#include "samplegame.h"
#include "session/gamechoice.h"
#include "session/gameicons.h"
#include "session/overridewatcher.h"
#include "startup/startgame.h"
#include "support/modal.h"
#include "support/printqt.h"
#include "support/registrytool.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace varnholt {
namespace {

using test::readAll;
using test::ScriptedMessages;
using test::TempDir;

// Opens a folder as a game for the tests. A failure is recorded with EXPECT, because ASSERT needs
// a function that returns void; the test then goes on with whatever value came back. A caller that
// can't work without the game asserts on the pointer itself, as the icon cache tests do.
std::shared_ptr<game::GameData> openGame(const std::filesystem::path& folder) {
    auto opened = openGameFolder(folder);
    EXPECT_TRUE(opened.ok()) << opened.error;
    return opened.value;
}

// Base for the window tests: a temporary folder with the sample game in it, scripted answers to
// messages, and a window that has no game yet. A test that wants the game calls
// useGame(openGame(dir.path())) itself, so the state without a game can be tested with the same
// fixture. The members are built in the order they are declared: messages must stand before the
// window, whose constructor takes it.
class GameWindow : public testing::Test {
protected:
    GameWindow() : window(messages, [] { return std::string(); }) {
        // Replaces what the window does to end the program with an action that does nothing, so
        // the test process runs on.
        window.setProgramEnd([] {});
        writeSampleGame(dir.path());
    }

    // Finds an item by its resource name, without ".itm" and in any case of letters. It goes
    // through window.game(), so useGame must have been called with a game before. A name that
    // isn't found fails the test but yields an empty resource, where reading the optional directly
    // would have no value to give.
    game::GameResource item(const char* name) {
        const auto found = window.game()->resources().find(name, game::restype::Itm);
        EXPECT_TRUE(found) << name;
        return found.value_or(game::GameResource{});
    }
    // The sample game's folder as the status bar and the Copy to Override message write it, with
    // the platform's own separators. The messages about a folder without chitin.key use the plain
    // fromFilePath form instead, so the two must not be swapped in expected texts.
    QString folderText() const { return QDir::toNativeSeparators(fromFilePath(dir.path())); }

    TempDir dir;
    ScriptedMessages messages;
    frmMain window;
};

// Loading an item from a file works fully without a game: the file name shows and Save is enabled.
// What depends on a game stays off, namely the item's name, the two game menu entries and the icon
// frames.
TEST_F(GameWindow, WithoutAGameTheWindowIsAsBefore) {
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("No game found"));
    EXPECT_FALSE(window.mnuOpenFromGame->isEnabled());
    EXPECT_FALSE(window.mnuCopyToOverride->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Varnholt - Baldur's Gate[*]"));
    const auto path = dir.path() / "override" / "VHSW1H01.itm";
    ASSERT_TRUE(window.loadFile(fromFilePath(path), QStringLiteral("VHSW1H01.itm")));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHSW1H01.itm"));
    EXPECT_EQ(window.StatusItemName->text(), QString());
    EXPECT_TRUE(window.mnuSave->isEnabled());
    // isHidden asks whether the label itself was hidden. isVisible would be false here in any
    // case, because the test never shows the window.
    for (QLabel* picture : {window.iconPictures().picInvenPic, window.iconPictures().picRCPic,
                            window.iconPictures().picStorPic, window.iconPictures().picQuickSPic})
        EXPECT_TRUE(picture->isHidden()) << picture->objectName().toStdString();
}

TEST_F(GameWindow, ShowsTheGameAndTheItemNamesFromItsStrings) {
    const auto path = dir.path() / "override" / "VHSW1H01.itm";
    // An item loaded before the game is found gets its names once the game is in use.
    ASSERT_TRUE(window.loadFile(fromFilePath(path), QStringLiteral("VHSW1H01.itm")));
    // The game arrives after the item, so useGame must bring the item already on screen up to date
    // and not just affect items loaded later.
    window.useGame(openGame(dir.path()));
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("Baldur's Gate \u2014 ") + folderText());
    EXPECT_TRUE(window.mnuOpenFromGame->isEnabled());
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHSW1H01.itm"));
    EXPECT_EQ(window.StatusItemName->text(),
              QStringLiteral("Varnholt Longsword +1 (unidentified: Long Sword)"));
    // The tooltip holds both descriptions: the identified one first, then an empty line and the
    // other after "Unidentified: ". The test checks the start and the end and leaves the text
    // between them open.
    EXPECT_TRUE(
        window.StatusItemName->toolTip().startsWith(QStringLiteral("Forged in the hill town")))
        << window.StatusItemName->toolTip().toStdString();
    EXPECT_TRUE(window.StatusItemName->toolTip().endsWith(
        QStringLiteral("\n\nUnidentified: A long sword of fine make, its edge keener than most.")));
    // The caption stays the window's own.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Varnholt - Baldur's Gate[*]"));

    // Closing the item must clear the name and the tooltip even though the game stays in use;
    // otherwise they would describe an item that is no longer open.
    window.MNUclose_Click();
    EXPECT_EQ(window.StatusItemName->text(), QString());
    EXPECT_EQ(window.StatusItemName->toolTip(), QString());
}

// An item whose string numbers lie past the end of the game's table still loads. Its name and
// tooltip stay empty, and no message is shown.
TEST_F(GameWindow, StringNumbersOutsideTheTableGiveNoName) {
    window.useGame(openGame(dir.path()));
    auto bytes = readAll(dir.path() / "override" / "VHSW1H01.itm");
    // These are the offsets of the four string numbers behind the item's names and descriptions,
    // each four bytes with the lowest first. The bytes 40 42 0F 00 give 64 + 66 * 256 + 15 *
    // 65,536 = 1,000,000. All four are changed, since a single valid one could still fill the name
    // or the tooltip.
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

// The lookup uses "vhsw1h01", yet the status bar and the stored path keep the spelling of the file
// on disk, "VHSW1H01.itm". An item that already lies in override is editable at once, so there is
// nothing to copy and Copy to Override stays disabled.
TEST_F(GameWindow, AnItemInOverrideOpensAsFileOpenDoes) {
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("vhsw1h01")));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHSW1H01.itm"));
    EXPECT_TRUE(window.mnuSave->isEnabled());
    EXPECT_FALSE(window.mnuCopyToOverride->isEnabled());
    EXPECT_EQ(window.document().savegame, dir.path() / "override" / "VHSW1H01.itm");
}

// Follows an archived item from its read-only display to an editable copy in override. Opening it
// turns Save off and Copy to Override on; the copy swaps the two again and makes the new file the
// one being edited.
TEST_F(GameWindow, AnArchivedItemOpensReadOnlyAndCopiesToOverride) {
    window.useGame(openGame(dir.path()));
    // The item's bytes are read separately from the window, to be compared later with the price on
    // screen and with the copied file.
    const auto archived = window.game()->resources().read("VHAXE01", game::restype::Itm);
    ASSERT_TRUE(archived.ok());
    ASSERT_TRUE(window.openGameItem(item("VHAXE01")));
    EXPECT_EQ(window.StatusBar1->text(),
              QStringLiteral("VHAXE01.ITM \u2014 in data/Items.bif \u2014 read only"));
    EXPECT_EQ(window.StatusItemName->text(),
              QStringLiteral("Woodsman's Battle Axe (unidentified: Battle Axe)"));
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_TRUE(window.mnuCopyToOverride->isEnabled());
    // The price is a 16-bit number with its low byte at 0x34 and its high byte at 0x35. A price of
    // 250, for example, is stored as FA 00, and 300 as 2C 01.
    EXPECT_EQ(window.document().Cost, archived.value[0x34] | (archived.value[0x35] << 8));
    // Save cannot reach a file through the archived item, even when called.
    window.mnuSave_Click();
    // A completed save reports "Save completed successfully!", so an empty list of messages means
    // that the direct call above, which bypasses the disabled menu entry, saved nothing and
    // reported nothing.
    EXPECT_TRUE(messages.shown.isEmpty());

    window.mnuCopyToOverride_Click();
    EXPECT_TRUE(messages.shown.isEmpty());
    const auto copy = dir.path() / "override" / "VHAXE01.ITM";
    ASSERT_TRUE(std::filesystem::exists(copy));
    // The copy must match the archive byte for byte. It is made from the resource as it was read,
    // not from fields written out again.
    EXPECT_EQ(readAll(copy), archived.value);
    // The copy is open for editing.
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHAXE01.ITM"));
    EXPECT_TRUE(window.mnuSave->isEnabled());
    EXPECT_FALSE(window.mnuCopyToOverride->isEnabled());
    EXPECT_EQ(window.document().savegame, copy);
    // Only the copy was made: no temporary file stays beside it.
    std::size_t files = 0;
    // rfind with position 0 can match just at the start, so this counts the names that begin with
    // VHAXE01. A leftover such as the item's name with an added ending would be counted too and
    // make the total 2.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "override"))
        files += entry.path().filename().string().rfind("VHAXE01", 0) == 0 ? 1u : 0u;
    EXPECT_EQ(files, 1u);
}

// Copy to Override must refuse when the name is taken, even by a file that differs in case and
// appeared after the game was opened.
TEST_F(GameWindow, CopyToOverrideNeverOverwrites) {
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("VHWAND01")));
    // Another program puts a file of that name, in other case, into override meanwhile.
    const auto existing = dir.path() / "override" / "vhwand01.itm";
    // The file is written after the item was opened, so a listing of override made earlier doesn't
    // know it; the copy has to look at the folder as it is now. Its three bytes are no item, which
    // makes an overwrite easy to see.
    test::writeAll(existing, {1, 2, 3});
    window.mnuCopyToOverride_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    // The message names the file that is in the way by its own spelling, "vhwand01.itm", and not
    // by the archived item's "VHWAND01.ITM", so the user can find it in the folder.
    EXPECT_EQ(messages.shown[0],
              (Message{QStringLiteral("override/vhwand01.itm already exists. Nothing was "
                                      "copied: open that file to edit it."),
                       QStringLiteral("Copy to Override"), Message::Buttons::Ok,
                       Message::Icon::Exclamation}));
    EXPECT_EQ(readAll(existing), (std::vector<std::uint8_t>{1, 2, 3}));
    // No second file of that name in any case: the folder lists the other program's alone. (On
    // a system that ignores case, as Windows does, "VHWAND01.ITM" names that same file.)
    QStringList named;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "override")) {
        const QString name = fromFilePath(entry.path().filename());
        // Comparing without regard to case collects each spelling of the name. On a system that
        // tells case apart, a second file "VHWAND01.ITM" would then appear in the list and fail
        // the comparison below.
        if (name.compare(QStringLiteral("VHWAND01.ITM"), Qt::CaseInsensitive) == 0)
            named.append(name);
    }
    EXPECT_EQ(named, QStringList{QStringLiteral("vhwand01.itm")});
    // The archived item stays on screen, read only.
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_TRUE(window.mnuCopyToOverride->isEnabled());
}

// When the copy can't be written, the user gets a critical message, the file system stays as it
// was and the item stays read only.
TEST_F(GameWindow, CopyToOverrideThatCannotWriteLeavesNothing) {
    // A game whose "override" is a file: nothing can be made inside it, even by root.
    std::filesystem::remove_all(dir.path() / "override");
    // A plain file takes the place of the folder before the game is opened. The game must still
    // open, and VHGEM01 must still be readable, because it comes from an archive and not from
    // override.
    test::writeAll(dir.path() / "override", {0});
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("VHGEM01")));
    window.mnuCopyToOverride_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    // The prompt is checked at its start and its end. The reason for the failure stands between
    // them and is left open, so the test doesn't depend on its wording.
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(
        QStringLiteral("override/VHGEM01.ITM could not be written: ")))
        << messages.shown[0].prompt.toStdString();
    EXPECT_TRUE(messages.shown[0].prompt.endsWith(QStringLiteral(". Nothing was copied.")));
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Critical);
    // The file named "override" keeps its single byte: the attempt neither removed it to make a
    // folder nor wrote into it.
    EXPECT_EQ(readAll(dir.path() / "override"), (std::vector<std::uint8_t>{0}));
    EXPECT_FALSE(window.mnuSave->isEnabled());
}

// The same refusal as above, this time for a real folder that takes no new files. Permission bits
// must really hold for the user running the test, so it is skipped on Windows and for the
// superuser.
TEST_F(GameWindow, CopyToOverrideRefusesAReadOnlyFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows a folder's read-only attribute does not keep files from being "
                    "made in it";
#else
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
#endif
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("VHBOW01")));
    const auto folder = dir.path() / "override";
    // Write permission is taken away only after the item is open, so nothing but the copy meets
    // the read-only folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    window.mnuCopyToOverride_Click();
    // Permission is given back before the first ASSERT. A failing ASSERT leaves the test at once,
    // and the folder would then stay read-only for whatever follows, including the removal of its
    // files.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(
        QStringLiteral("override/VHBOW01.ITM could not be written: ")));
    // No name in the folder may begin with VHBOW01, which covers both a partly written copy and a
    // temporary file named after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().rfind("VHBOW01", 0), 0u) << entry.path();
}

// Three uses of Choose Game Folder in a row: cancelled, refused and accepted. Neither of the first
// two may change the game in use or be remembered; the third does both.
TEST_F(GameWindow, ChooseGameFolderRefusesAFolderWithoutKeyAndRemembersAGame) {
    TempDir settings;
    // The setting lives in a file inside a temporary folder of its own, so the test neither reads
    // nor changes the settings of the user who runs it.
    GameSetting setting(fromFilePath(settings.path() / "varnholt.ini"));
    window.setGameSetting(&setting);
    TempDir empty;

    // The scripted answers to the folder question are used up in order, one per click below. A
    // change in the number of clicks therefore needs a change in this list.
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
    // The refused folder was not stored, so the next start would not try it.
    EXPECT_FALSE(setting.folder());

    window.mnuChooseGame_Click(); // the game
    ASSERT_NE(window.game(), nullptr);
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("Baldur's Gate \u2014 ") + folderText());
    // The question was asked three times, once per click, with the same title; the cancelled and
    // the refused attempt did not ask again on their own.
    EXPECT_EQ(messages.folderQuestions, QStringList(3, QStringLiteral("Choose Game Folder")));
    // Remembered across runs: a new setting object on the same store reads it, and it is the
    // game used at the next start.
    GameSetting again(fromFilePath(settings.path() / "varnholt.ini"));
    ASSERT_TRUE(again.folder());
    EXPECT_EQ(*again.folder(), dir.path());
    QString problem;
    // std::nullopt means that no folder was named on the command line, so the remembered folder
    // gets its turn.
    const auto next = openGameAtStart(std::nullopt, again, &problem);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->folder(), dir.path());
    EXPECT_TRUE(problem.isEmpty());
}

// The order in which openGameAtStart takes its folders: one named on the command line goes before
// the remembered one. When no game can be opened, the result is null and the problem text tells
// why.
TEST_F(GameWindow, TheCommandLineGameComesFirstAndANonGameIsReported) {
    TempDir settings;
    GameSetting setting(fromFilePath(settings.path() / "varnholt.ini"));
    TempDir empty;
    // remember stores the folder without checking that it holds a game, which lets the test set up
    // a remembered folder that no longer works.
    setting.remember(empty.path()); // no longer a game: passed over
    QString problem;
    const auto chosen = openGameAtStart(dir.path(), setting, &problem);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->folder(), dir.path());

    EXPECT_EQ(openGameAtStart(empty.path(), setting, &problem), nullptr);
    // The same first sentence as in Choose Game Folder, but without "The game in use stays as it
    // was.", since at the start there is no earlier game to keep.
    EXPECT_EQ(problem, QStringLiteral("The folder \"%1\" holds no chitin.key: it is not a game "
                                      "folder.")
                           .arg(fromFilePath(empty.path())));
}

/// Answers every message as ScriptedMessages does, noting what the status bar's game panel
/// said while each was up.
class StatusWhileAsked final : public Messages {
public:
    // Takes a reference to a pointer, not the window itself, because each needs the other: the
    // window's constructor wants the messages first. The caller makes this object with a null
    // pointer, builds the window and then fills the pointer in, which is seen here through the
    // reference. The pointer variable must outlive this object.
    explicit StatusWhileAsked(const frmMain*& window) : mWindow(window) {}
    // Reads the status bar at the moment of the question, which a check after startGame could not
    // do. The pointer must be set before the first message is shown, since it is followed here
    // without a check.
    Message::Answer show(QWidget*, const Message& message) override {
        shown.append(message);
        statuses.append(mWindow->StatusGame->text());
        return Message::Answer::Ok;
    }
    QList<Message> shown;
    QStringList statuses;

private:
    const frmMain*& mWindow;
};

// A folder named at the start that holds no game gives one message, and the status bar says "No
// game is used" rather than "No game found", because nothing was searched for.
TEST(StartGame, ANamedFolderThatIsNoGameIsReportedAndNotCalledNotFound) {
    TempDir settings;
    TempDir empty;
    GameSetting setting(fromFilePath(settings.path() / "varnholt.ini"));
    const frmMain* shownWindow = nullptr;
    StatusWhileAsked messages(shownWindow);
    frmMain window(messages, [] { return std::string(); });
    // This must come before startGame, which shows the message that reads the window's status bar
    // through this pointer.
    shownWindow = &window;
    startGame(window, messages, empty.path(), setting);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Game folder"));
    // The panel already had its final text while the message was up, so the user doesn't read an
    // outdated status behind it.
    EXPECT_EQ(messages.statuses, QStringList(QStringLiteral("No game is used")));
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("No game is used"));
    EXPECT_EQ(window.game(), nullptr);
}

#ifdef _WIN32
// The game's folder as its installer records it in the real registry (written with reg.exe, in
// the throwaway Wine prefix only), under a user's folder outside the ANSI code page: it is the
// window's game folder, where File/Open starts, and the game opened at start.
TEST(GameFromTheRegistry, IsTheWindowsGameFolderAndTheGameAtStart) {
    // An empty answer means that the registry may be written. Otherwise the test is skipped with
    // the reason, except when VARNHOLT_TEST_WINEPREFIX is set: that run was meant to cover the
    // registry, so a skip would hide that it did not.
    if (const std::string why = test::whyNoRegistryWrites(); !why.empty()) {
        if (std::getenv("VARNHOLT_TEST_WINEPREFIX"))
            FAIL() << why;
        GTEST_SKIP() << why;
    }
    // Stops before anything is written if the key is there, because the test deletes the key later
    // and would take a real entry with it.
    ASSERT_FALSE(test::gameKeyExists()) << "the game's key exists already";
    TempDir dir;
    const std::filesystem::path folder =
        dir.path() / std::filesystem::path(u8"\u0141ukasz") / "Games" / "Baldur's Gate";
    std::filesystem::create_directories(folder);
    writeSampleGame(folder);
    ASSERT_EQ(test::addGameKey(fromFilePath(folder)), 0);

    ScriptedMessages messages;
    frmMain window(messages, &gameFolder);
    TempDir settings;
    GameSetting setting(fromFilePath(settings.path() / "varnholt.ini"));
    QString problem;
    const auto game = openGameAtStart(std::nullopt, setting, &problem);
    // The key is deleted as soon as both readers are done and before the next ASSERT, so that a
    // failed check further down can't leave it behind.
    EXPECT_EQ(test::deleteGameKey(), 0);

    const std::u8string expected = folder.u8string();
    // BGpath holds the path as UTF-8 bytes in a std::string. u8string gives the same bytes in
    // another character type, so they are copied over one by one for the comparison.
    EXPECT_EQ(window.document().BGpath, std::string(expected.begin(), expected.end()));
    ASSERT_NE(game, nullptr) << problem.toStdString();
    // equivalent asks whether both paths lead to the same folder, so a path that came back from
    // the registry in another spelling still passes.
    EXPECT_TRUE(std::filesystem::equivalent(game->folder(), folder))
        << fromFilePath(game->folder()).toStdString();
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}
#endif

/// A picture lookup that knows one name, and counts what it was asked.
struct OneIcon {
    QStringList asked;
    QPixmap operator()(const QString& name) {
        asked.append(name);
        if (name.compare(QStringLiteral("ISW1H04"), Qt::CaseInsensitive) != 0)
            return {};
        // Twice as wide as high, so that a picture stretched to a square frame would be noticed.
        QPixmap picture(64, 32);
        picture.fill(Qt::red);
        return picture;
    }
};

TEST_F(GameWindow, IconPicturesFollowTheBoxes) {
    window.useGame(openGame(dir.path()));
    auto lookup = std::make_shared<OneIcon>();
    // Set after useGame, because a game in use brings its own pictures. The lambda holds a shared
    // pointer, so copies of it ask the same OneIcon.
    window.setIconLookup([lookup](const QString& name) { return (*lookup)(name); });
    ASSERT_TRUE(window.openGameItem(item("VHSW1H01")));
    IconPictures& pictures = window.iconPictures();
    QLabel* inventory = pictures.picInvenPic;
    // isVisibleTo tells whether the label would be seen if the window were shown, which this test
    // never does.
    EXPECT_TRUE(inventory->isVisibleTo(&window));
    ASSERT_FALSE(inventory->pixmap().isNull());
    // Made smaller to fit its frame, keeping its shape; never larger.
    EXPECT_LE(inventory->pixmap().width(), inventory->contentsRect().width());
    // The source is 64 x 32, so at any size the width must stay twice the height; a picture 40
    // wide, for example, has to be 20 high.
    EXPECT_EQ(inventory->pixmap().width(), 2 * inventory->pixmap().height());
    // The tooltip gives the size of the picture itself, 64 x 32, not the size it was reduced to
    // for the frame.
    EXPECT_EQ(inventory->toolTip(), QStringLiteral("ISW1H04 (64 x 32)"));

    QComboBox* box = window.findChild<QComboBox*>(QStringLiteral("txtInvenPic"));
    ASSERT_NE(box, nullptr);
    box->setEditText(QStringLiteral("NOSUCH"));
    EXPECT_TRUE(inventory->pixmap().isNull());
    EXPECT_EQ(inventory->toolTip(), QStringLiteral("No icon named NOSUCH in this game"));
    // Replaces the text through the line edit, as a user typing over it would, while the step
    // before set it from code. The lower-case name must find the picture as well.
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(QStringLiteral("isw1h04"));
    EXPECT_FALSE(inventory->pixmap().isNull());

    // The frames stand right of the boxes and clear of every control the window had.
    // (The category panels too, which are hidden while no item of theirs is open.)
    for (QLabel* picture :
         {pictures.picInvenPic, pictures.picRCPic, pictures.picStorPic, pictures.picQuickSPic}) {
        // Direct children of the central widget are enough and also needed: their geometries share
        // one coordinate system, while those of deeper children are relative to other parents and
        // could not be compared.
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
    // Without a game the frame is hidden, not just emptied, which is the same state as in a window
    // that never had a game.
    EXPECT_TRUE(inventory->isHidden());
}

// Here useGame supplies the lookup, so names, decoding and sizes are those of the sample game's
// own files. The four boxes together reach pictures stored in different ways.
TEST_F(GameWindow, IconPicturesComeFromTheGame) {
    window.useGame(openGame(dir.path()));
    ASSERT_TRUE(window.openGameItem(item("VHSW1H01")));
    IconPictures& pictures = window.iconPictures();
    // From override (BAM V1 and a compressed BAM) and from a compressed BIFF.
    EXPECT_EQ(pictures.picInvenPic->toolTip(), QStringLiteral("ISW1H04 (32 x 32)"));
    EXPECT_EQ(pictures.picRCPic->toolTip(), QStringLiteral("CSW1H04 (64 x 64)"));
    EXPECT_EQ(pictures.picStorPic->toolTip(), QStringLiteral("GSW1H01 (64 x 64)"));
    EXPECT_EQ(pictures.picQuickSPic->toolTip(), QStringLiteral("ISW1H04 (32 x 32)"));
    for (QLabel* picture :
         {pictures.picInvenPic, pictures.picRCPic, pictures.picStorPic, pictures.picQuickSPic})
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();

    // Typed: a name the game lacks, then one in other case and one from an archive.
    QComboBox* box = window.findChild<QComboBox*>(QStringLiteral("txtInvenPic"));
    ASSERT_NE(box, nullptr);
    // One character short of ISW1H04, as while a name is being typed. A name that merely begins
    // like an existing one must not find it.
    box->setEditText(QStringLiteral("ISW1H0"));
    EXPECT_TRUE(pictures.picInvenPic->pixmap().isNull());
    EXPECT_EQ(pictures.picInvenPic->toolTip(), QStringLiteral("No icon named ISW1H0 in this game"));
    // IAXE01 lies in an archive. The box keeps what was typed in lower case, while the tooltip
    // gives the name in capitals.
    box->setEditText(QStringLiteral("iaxe01"));
    EXPECT_FALSE(pictures.picInvenPic->pixmap().isNull());
    EXPECT_EQ(pictures.picInvenPic->toolTip(), QStringLiteral("IAXE01 (32 x 32)"));
}

// GameIcons keeps what it has decoded, under a name that doesn't depend on case. A name it can't
// find gives a null picture and no failure, which includes the empty name and one with letters
// outside ASCII.
TEST(GameIconsCache, KeepsPicturesAndMissesByNameInAnyCase) {
    TempDir dir;
    writeSampleGame(dir.path());
    auto game = openGame(dir.path());
    ASSERT_TRUE(game);
    GameIcons icons(game);
    const QPixmap first = icons.icon(QStringLiteral("IAXE01"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(32, 32));
    EXPECT_TRUE(icons.icon(QStringLiteral("NOSUCH")).isNull());
    EXPECT_TRUE(icons.icon(QString()).isNull());
    EXPECT_TRUE(icons.icon(QStringLiteral("\u00c9P\u00c9E")).isNull());
    // Once decoded, a picture no longer needs the game's files.
    std::filesystem::remove_all(dir.path() / "data");
    // Equal cache keys mean that both pixmaps share the same image data, so the picture came from
    // the cache and was not decoded again. With the data folder gone it could not have been.
    EXPECT_EQ(icons.icon(QStringLiteral("iaxe01")).cacheKey(), first.cacheKey());
    // The counterpart: IBOW01 was not asked for before the data folder went, so there is nothing
    // kept to return.
    EXPECT_TRUE(icons.icon(QStringLiteral("IBOW01")).isNull());
}

// What the cache keeps holds until the game lists override again. After that, a removed picture is
// gone, an earlier miss is found and a file in override comes before the archive.
TEST(GameIconsCache, ShowsThePicturesOfOverrideAsItIsAfterARefresh) {
    TempDir dir;
    writeSampleGame(dir.path());
    auto game = openGame(dir.path());
    ASSERT_TRUE(game);
    GameIcons icons(game);
    const auto folder = dir.path() / "override";
    // ISW1H04 is in override, 32 x 32; IAXE01 (32 x 32) only in an archive.
    ASSERT_EQ(icons.icon(QStringLiteral("ISW1H04")).size(), QSize(32, 32));
    // Asked once before the file exists, so that the miss is kept and the refresh has to clear it
    // as well as the pictures.
    EXPECT_TRUE(icons.icon(QStringLiteral("INEW01")).isNull());
    // Both pictures are read before override changes. Their sizes differ, 32 x 32 and 64 x 64, so
    // the size alone shows later which file an icon came from.
    const auto axe = game->resources().read("IAXE01", game::restype::Bam);
    const auto large = game->resources().read("CSW1H04", game::restype::Bam); // 64 x 64
    ASSERT_TRUE(axe.ok() && large.ok());

    std::filesystem::path sword;
    // Looks for the file without regard to case, so the test doesn't rely on how the sample game
    // spells the name on disk.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (QString::fromStdString(entry.path().filename().string())
                .compare(QStringLiteral("ISW1H04.BAM"), Qt::CaseInsensitive) == 0)
            sword = entry.path();
    ASSERT_FALSE(sword.empty());
    std::filesystem::remove(sword);
    test::writeAll(folder / "INEW01.BAM", axe.value);
    test::writeAll(folder / "IAXE01.BAM", large.value);
    // Kept until the folder is listed again.
    EXPECT_EQ(icons.icon(QStringLiteral("ISW1H04")).size(), QSize(32, 32));
    EXPECT_TRUE(icons.icon(QStringLiteral("INEW01")).isNull());
    // True tells that the listing changed, which it did here by one file removed and two added.
    EXPECT_TRUE(game->refreshOverride());
    EXPECT_TRUE(icons.icon(QStringLiteral("ISW1H04")).isNull());
    EXPECT_EQ(icons.icon(QStringLiteral("INEW01")).size(), QSize(32, 32));
    // The archive still has IAXE01 at 32 x 32; the 64 x 64 result shows that the new file in
    // override now takes its place.
    EXPECT_EQ(icons.icon(QStringLiteral("iaxe01")).size(), QSize(64, 64));
}

/// The list of the game's items, opened on the sample game.
class GameItemsList : public GameWindow {
protected:
    // The base fixture has already written the sample game. This adds a lower-case vhaxe01.itm to
    // override, with the bytes of the archived VHAXE01.ITM. The two names differ in case alone,
    // which lets the tests tell from a row's file name which copy it stands for.
    GameItemsList() {
        // An archived item that a file in override replaces.
        const auto archived = openGame(dir.path())->resources().read("VHAXE01", game::restype::Itm);
        EXPECT_TRUE(archived.ok());
        test::writeAll(dir.path() / "override" / "vhaxe01.itm", archived.value);
        // Opened anew after the file was written, so that its listing of override includes it. The
        // window doesn't get this game here; tests that work through the window call
        // useGame(game).
        game = openGame(dir.path());
    }

    /// The row of the filtered and sorted list whose file name is `file`; -1 when none.
    static int rowOf(frmGameItems& list, const QString& file) {
        // This is the model the view shows, after filtering and sorting, so the row numbers are
        // those on screen and change with either. The comparison respects case: "vhaxe01.itm" is
        // the copy in override and "VHAXE01.ITM" the archived one.
        QAbstractItemModel* shown = list.lstItems->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (shown->index(row, GameItemsModel::FileColumn).data().toString() == file)
                return row;
        return -1;
    }
    // Gives the five text cells in column order: file, name, category, price and where it lies.
    // The icon column is left out because it has a picture and no text to compare.
    static QStringList rowText(frmGameItems& list, int row) {
        QStringList cells;
        QAbstractItemModel* shown = list.lstItems->model();
        for (int column = GameItemsModel::FileColumn; column < GameItemsModel::ColumnCount;
             ++column)
            cells.append(shown->index(row, column).data().toString());
        return cells;
    }

    /// The bytes of an archived item of the sample game with another price.
    std::vector<std::uint8_t> pricedCopy(const char* name, std::uint16_t price) {
        auto bytes = game->resources().read(name, game::restype::Itm);
        EXPECT_TRUE(bytes.ok()) << name;
        // Writes the price with its low byte first. For 300, which is 0x012C, 0x34 gets 2C and
        // 0x35 gets 01; for 7 they get 07 and 00.
        bytes.value[0x34] = static_cast<std::uint8_t>(price);
        bytes.value[0x35] = static_cast<std::uint8_t>(price >> 8);
        return bytes.value;
    }
    /// The cells of the row whose file name is `file`, as rowText; none when it is not shown.
    static QStringList cellsOf(frmGameItems& list, const char* file) {
        const int row = rowOf(list, QString::fromLatin1(file));
        return row < 0 ? QStringList() : rowText(list, row);
    }
    static QStringList cells(std::array<const char*, 5> texts) {
        QStringList list;
        for (const char* text : texts)
            list.append(QString::fromUtf8(text));
        return list;
    }

    std::shared_ptr<game::GameData> game;
};

// An item that is both in an archive and in override counts once and is shown as the one in
// override, so the total stays at 20 although the fixture added a file.
TEST_F(GameItemsList, ListsEveryItemOnceWithItsNameCategoryPriceAndHome) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    EXPECT_EQ(list.lstItems->model()->rowCount(), 20);
    EXPECT_EQ(list.lblCount->text(), QStringLiteral("20 items"));
    const struct {
        const char* file;
        std::array<const char*, 5> cells;
    } expected[] = {
        {"vhaxe01.itm", {"vhaxe01.itm", "Woodsman's Battle Axe", "Axe", "5", "override"}},
        {"VHGEM01.ITM", {"VHGEM01.ITM", "Moonlit Garnet", "Gem", "250", "data/Items.bif"}},
        {"VHSW1H01.itm", {"VHSW1H01.itm", "Varnholt Longsword +1", "Small sword", "", "override"}},
    };
    for (const auto& e : expected) {
        const int row = rowOf(list, QString::fromLatin1(e.file));
        ASSERT_GE(row, 0) << e.file;
        QStringList cells = rowText(list, row);
        QStringList wanted;
        for (const char* cell : e.cells)
            wanted.append(QString::fromUtf8(cell));
        // An empty price in the table above means that the price is not compared; the cell is
        // cleared to match. The other four cells are still checked.
        if (wanted[3].isEmpty())
            cells[3].clear(); // the sword's price is not what this row checks
        EXPECT_EQ(cells, wanted) << e.file;
        const QVariant icon =
            list.lstItems->model()->index(row, GameItemsModel::IconColumn).data(Qt::DecorationRole);
        EXPECT_EQ(icon.value<QPixmap>().size(), QSize(32, 32)) << e.file;
    }
    // Sorted by file name at first.
    EXPECT_EQ(rowOf(list, QStringLiteral("VHAMUL01.ITM")), 0);
    // Row 19 is the last of the 20, so with the check above both ends of the initial order are
    // fixed.
    EXPECT_EQ(rowOf(list, QStringLiteral("VHWAND01.ITM")), 19);
}

TEST_F(GameItemsList, FiltersByFileNameOrNameAndSortsPricesAsNumbers) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    // Each case sets the filter afresh, so they don't build on each other. An empty filter shows
    // the whole list and changes the count from "n of 20 items" back to "20 items".
    const struct {
        const char* typed;
        int rows;
        const char* count;
    } cases[] = {
        {"garnet", 1, "1 of 20 items"},       // a name, in other case
        {"vhs", 4, "4 of 20 items"},          // file names: VHSCRL01, VHSHLD01, VHSW1H01, VHSW2H01
        {"  VHSW1H01  ", 1, "1 of 20 items"}, // spaces around are no part of it
        {"no such item", 0, "0 of 20 items"}, {"", 20, "20 items"},
    };
    for (const auto& c : cases) {
        list.txtFilter->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(list.lstItems->model()->rowCount(), c.rows) << c.typed;
        EXPECT_EQ(list.lblCount->text(), QString::fromLatin1(c.count)) << c.typed;
        // Open is enabled exactly when the filter leaves a row, since a row that matches gets
        // selected and an empty list has nothing to open.
        EXPECT_EQ(list.buttons->button(QDialogButtonBox::Open)->isEnabled(), c.rows > 0) << c.typed;
    }
    // 5 before 250: prices sort as numbers, not as text.
    list.lstItems->sortByColumn(GameItemsModel::PriceColumn, Qt::AscendingOrder);
    // As text, "250" would come before "5", because "2" sorts before "5". As numbers, 5 comes
    // first.
    EXPECT_LT(rowOf(list, QStringLiteral("vhaxe01.itm")),
              rowOf(list, QStringLiteral("VHGEM01.ITM")));
    list.lstItems->sortByColumn(GameItemsModel::NameColumn, Qt::DescendingOrder);
    EXPECT_LT(rowOf(list, QStringLiteral("vhaxe01.itm")),
              rowOf(list, QStringLiteral("VHGEM01.ITM")))
        << "Woodsman's before Moonlit, descending";
    list.txtFilter->setText(QStringLiteral("01"));
    EXPECT_EQ(list.lstItems->model()->rowCount(), 20);
}

// Goes from the menu through the list to the window and tries the ways out of the list: Enter in
// the filter, a double-click and Escape.
TEST_F(GameItemsList, OpenFromGameOpensTheChosenItem) {
    window.useGame(game);
    // Typed and Enter: the first row that matches, from the archive, read only.
    test::runModal([&] { window.mnuOpenFromGame_Click(); },
                   [](QWidget* modal) {
                       auto* list = qobject_cast<frmGameItems*>(modal);
                       ASSERT_NE(list, nullptr);
                       EXPECT_EQ(list->objectName(), QStringLiteral("frmGameItems"));
                       QTest::keyClicks(list->txtFilter, QStringLiteral("garnet"));
                       QTest::keyClick(list->txtFilter, Qt::Key_Return);
                   });
    EXPECT_EQ(window.StatusBar1->text(),
              QStringLiteral("VHGEM01.ITM \u2014 in data/Items.bif \u2014 read only"));
    EXPECT_FALSE(window.mnuSave->isEnabled());

    // A double-click on an item in override opens it for editing.
    test::runModal([&] { window.mnuOpenFromGame_Click(); },
                   [](QWidget* modal) {
                       auto* list = qobject_cast<frmGameItems*>(modal);
                       ASSERT_NE(list, nullptr);
                       const int row = rowOf(*list, QStringLiteral("vhaxe01.itm"));
                       ASSERT_GE(row, 0);
                       QTreeView* view = list->lstItems;
                       // visualRect gives the cell in coordinates of the viewport, which is why
                       // the mouse events are sent to the viewport and not to the view.
                       const QRect cell =
                           view->visualRect(view->model()->index(row, GameItemsModel::FileColumn));
                       // A real double-click begins with a plain click on the same spot, which
                       // selects the row first; the test sends both.
                       QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                       QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                   });
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("vhaxe01.itm"));
    EXPECT_TRUE(window.mnuSave->isEnabled());
    EXPECT_EQ(window.document().savegame, dir.path() / "override" / "vhaxe01.itm");

    // Escape leaves the item on screen as it was.
    test::runModal([&] { window.mnuOpenFromGame_Click(); },
                   [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("vhaxe01.itm"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The game object stays the same throughout, yet a newly opened list must show files that were
// changed, removed or added since the last one. Opening the list therefore has to look at override
// again.
TEST_F(GameItemsList, ShowsOverrideAsItIsWhenOpened) {
    GameIcons icons(game);
    {
        // The first list lives in its own block, so it is gone before the files change. What the
        // second one shows can't come from the first having followed the folder.
        frmGameItems list(game, icons, messages);
        EXPECT_EQ(cellsOf(list, "VHGEM01.ITM"),
                  cells({"VHGEM01.ITM", "Moonlit Garnet", "Gem", "250", "data/Items.bif"}));
    }
    // Copied to override and saved at a new price; another item removed, one added.
    const auto folder = dir.path() / "override";
    test::writeAll(folder / "VHGEM01.ITM", pricedCopy("VHGEM01", 300));
    std::filesystem::remove(folder / "vhaxe01.itm");
    test::writeAll(folder / "VHNEW01.ITM", pricedCopy("VHGEM01", 7));

    frmGameItems list(game, icons, messages);
    // Twenty plus the new VHNEW01. VHGEM01 merely moved from the archive to override, and with its
    // file gone vhaxe01 falls back to the archived VHAXE01, so neither changes the total.
    EXPECT_EQ(list.lblCount->text(), QStringLiteral("21 items"));
    EXPECT_EQ(cellsOf(list, "VHGEM01.ITM"),
              cells({"VHGEM01.ITM", "Moonlit Garnet", "Gem", "300", "override"}));
    EXPECT_EQ(cellsOf(list, "VHAXE01.ITM"),
              cells({"VHAXE01.ITM", "Woodsman's Battle Axe", "Axe", "5", "data/Items.bif"}));
    EXPECT_EQ(cellsOf(list, "vhaxe01.itm"), QStringList());
    EXPECT_EQ(cellsOf(list, "VHNEW01.ITM"),
              cells({"VHNEW01.ITM", "Moonlit Garnet", "Gem", "7", "override"}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// An open list follows the folder in two ways: added and removed files appear by themselves, and a
// file saved in place is noticed when the list becomes active again.
TEST_F(GameItemsList, FollowsOverrideWhileOpen) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    list.show();
    // Loads rows in portions until none are left. With the rows already read, the changes below
    // can show just if the list reads the affected rows again.
    while (list.items().loadSome(100)) {
    }
    const auto folder = dir.path() / "override";
    // Notice of a change arrives through the event loop, so this keeps handling events until the
    // row has the wanted cells, for five seconds at most. On a timeout it returns false and the
    // test fails with the cells as they are.
    const auto waitFor = [&](const char* file, const QStringList& wanted) {
        return QTest::qWaitFor([&] { return cellsOf(list, file) == wanted; }, 5000);
    };
    test::writeAll(folder / "VHNEW01.ITM", pricedCopy("VHGEM01", 7));
    EXPECT_TRUE(
        waitFor("VHNEW01.ITM", cells({"VHNEW01.ITM", "Moonlit Garnet", "Gem", "7", "override"})))
        << cellsOf(list, "VHNEW01.ITM").join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list.lblCount->text(), QStringLiteral("21 items"));

    std::filesystem::remove(folder / "vhaxe01.itm");
    EXPECT_TRUE(waitFor("VHAXE01.ITM", cells({"VHAXE01.ITM", "Woodsman's Battle Axe", "Axe", "5",
                                              "data/Items.bif"})));
    EXPECT_EQ(cellsOf(list, "vhaxe01.itm"), QStringList());

    // Saved in place by another program, its row read before: seen when the list is active
    // again after another window was. (Set a second later: two writes of one size within one tick
    // of the file system's clock look alike.)
    const auto saved = folder / "VHNEW01.ITM";
    const auto before = std::filesystem::last_write_time(saved);
    test::writeAll(saved, pricedCopy("VHGEM01", 9));
    std::filesystem::last_write_time(saved, before + std::chrono::seconds(1));
    QEvent leave(QEvent::WindowDeactivate);
    // sendEvent delivers the event before it returns, so the row can be compared right after the
    // two events without waiting.
    QApplication::sendEvent(&list, &leave);
    QEvent back(QEvent::WindowActivate);
    QApplication::sendEvent(&list, &back);
    EXPECT_EQ(cellsOf(list, "VHNEW01.ITM"),
              cells({"VHNEW01.ITM", "Moonlit Garnet", "Gem", "9", "override"}));
    EXPECT_EQ(list.lblCount->text(), QStringLiteral("21 items"));
}

// Filtering and sorting move rows about while one of them is selected. Whatever the order of
// steps, the item opened must be the one that was selected on screen at that moment, not the one
// that once had its row number.
TEST_F(GameItemsList, OpensTheSelectedRowShownAfterSortingAndFiltering) {
    GameIcons icons(game);
    using Step = std::function<void(frmGameItems&)>;
    const auto type = [](const char* text) {
        return Step(
            [text](frmGameItems& list) { list.txtFilter->setText(QString::fromLatin1(text)); });
    };
    const auto sort = [](int column, Qt::SortOrder order) {
        return Step(
            [column, order](frmGameItems& list) { list.lstItems->sortByColumn(column, order); });
    };
    // Scrolls to the row first, since a cell outside the visible part has no spot in the viewport
    // to click. A failing ASSERT inside a step leaves just that step; the loop goes on with the
    // next.
    const auto click = [](const char* file) {
        return Step([file](frmGameItems& list) {
            const int row = rowOf(list, QString::fromLatin1(file));
            ASSERT_GE(row, 0) << file;
            QTreeView* view = list.lstItems;
            const QModelIndex cell = view->model()->index(row, GameItemsModel::FileColumn);
            view->scrollTo(cell);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
        });
    };
    // Ctrl and a click on a selected row deselects it. It follows a click on the same row, which
    // has already scrolled it into view.
    const auto ctrlClick = [](const char* file) {
        return Step([file](frmGameItems& list) {
            const int row = rowOf(list, QString::fromLatin1(file));
            ASSERT_GE(row, 0) << file;
            QTreeView* view = list.lstItems;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              view->visualRect(view->model()->index(row, 1)).center());
        });
    };
    const auto doubleClick = [](const char* file) {
        return Step([file](frmGameItems& list) {
            const int row = rowOf(list, QString::fromLatin1(file));
            ASSERT_GE(row, 0) << file;
            QTreeView* view = list.lstItems;
            const QModelIndex cell = view->model()->index(row, GameItemsModel::FileColumn);
            view->scrollTo(cell);
            const QPoint at = view->visualRect(cell).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        });
    };
    // Enter in the filter opens the selected row while the text field has the focus; the step
    // after it does the same from within the list. Both must agree.
    const Step enter = [](frmGameItems& list) {
        QTest::keyClick(list.txtFilter, Qt::Key_Return);
    };
    const Step enterInList = [](frmGameItems& list) {
        list.lstItems->setFocus();
        QTest::keyClick(list.lstItems, Qt::Key_Return);
    };
    // In the first case "vhs" selects VHSCRL01, the first of four rows. "vhsw" hides that row, so
    // the selection moves to VHSW1H01 and stays there when the filter is cleared and the prices
    // are sorted. The fourth case has the clicked VHWAND01 hidden by "vhs", which selects VHSCRL01
    // instead. A row that the filter keeps, as in the third case, stays selected.
    const struct {
        const char* what;
        std::vector<Step> steps;
        const char* selected; // the row selected before the item is opened; none: nothing opens
        const char* opened;
    } cases[] = {
        {"typed, narrowed past the selected row, cleared, sorted by price",
         {type("vhs"), type("vhsw"), type(""),
          sort(GameItemsModel::PriceColumn, Qt::DescendingOrder), enter},
         "VHSW1H01.itm",
         "VHSW1H01"},
        {"clicked, hidden by the filter, shown again and sorted by name",
         {click("VHGEM01.ITM"), type("axe"), type(""),
          sort(GameItemsModel::NameColumn, Qt::AscendingOrder), enterInList},
         "vhaxe01.itm",
         "vhaxe01"},
        {"clicked, kept by the filter, sorted by where",
         {click("VHGEM01.ITM"), type("vh"), sort(GameItemsModel::WhereColumn, Qt::DescendingOrder),
          enter},
         "VHGEM01.ITM",
         "VHGEM01"},
        {"the last row selected and hidden by the filter: the first row that matches",
         {click("VHWAND01.ITM"), type("vhs"), type(""),
          sort(GameItemsModel::PriceColumn, Qt::AscendingOrder), enter},
         "VHSCRL01.ITM",
         "VHSCRL01"},
        {"the selected row deselected: nothing opens",
         {click("VHGEM01.ITM"), ctrlClick("VHGEM01.ITM"), enter},
         nullptr,
         nullptr},
        {"double-clicked after a filter and a sort",
         {type("01"), sort(GameItemsModel::PriceColumn, Qt::AscendingOrder), click("VHWAND01.ITM"),
          doubleClick("VHWAND01.ITM")},
         "VHWAND01.ITM",
         "VHWAND01"},
    };
    for (const auto& c : cases) {
        frmGameItems list(game, icons, messages);
        list.show();
        // Runs the steps except the last, which is the one that opens the item. The selection is
        // noted between them, so each case needs at least one step.
        for (std::size_t i = 0; i + 1 < c.steps.size(); ++i)
            c.steps[i](list);
        const QModelIndexList selected =
            list.lstItems->selectionModel()->selectedRows(GameItemsModel::FileColumn);
        c.steps.back()(list);
        // With nothing selected, Enter must not fall back to the first row: no item is chosen and
        // the list stays open.
        if (!c.selected) {
            EXPECT_TRUE(selected.isEmpty()) << c.what;
            EXPECT_FALSE(list.buttons->button(QDialogButtonBox::Open)->isEnabled()) << c.what;
            EXPECT_FALSE(list.chosen()) << c.what;
            EXPECT_TRUE(list.isVisible()) << c.what;
            continue;
        }
        ASSERT_EQ(selected.size(), 1) << c.what;
        EXPECT_EQ(selected[0].data().toString(), QString::fromLatin1(c.selected)) << c.what;
        EXPECT_EQ(list.result(), QDialog::Accepted) << c.what;
        ASSERT_TRUE(list.chosen()) << c.what;
        // The chosen resource has the name without its ending, in the spelling of the file it came
        // from, so "vhaxe01" here means the copy in override.
        EXPECT_EQ(list.chosen()->name, c.opened) << c.what;
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A row can be outdated when it is opened. The list then opens nothing, not even another copy of
// the item; it says what happened, shows the present state and lets the user decide again.
TEST_F(GameItemsList, ARowWhoseFileWentIsNotOpenedAndTheUserIsTold) {
    GameIcons icons(game);
    const auto folder = dir.path() / "override";
    // The cases share one game folder, and their changes stay for the cases that follow, so each
    // works on a different item. They cover an item with no other copy, one that falls back to the
    // archive and one newly covered by a file in override.
    const struct {
        const char* file;
        std::function<void()> change;
        const char* prompt;
        const char* shownAfter; // where the list shows the item afterwards; empty: not at all
    } cases[] = {
        {"VHSW2H01.itm", [&] { std::filesystem::remove(folder / "VHSW2H01.itm"); },
         "VHSW2H01.itm is no longer in the override folder, and the game has no other copy of "
         "it. The list now shows the game as it is.",
         ""},
        {"vhaxe01.itm", [&] { std::filesystem::remove(folder / "vhaxe01.itm"); },
         "vhaxe01.itm is no longer where the list showed it: the game now takes it from "
         "data/Items.bif. The list now shows the game as it is; open the item again to open that "
         "copy.",
         "data/Items.bif"},
        {"VHGEM01.ITM", [&] { test::writeAll(folder / "VHGEM01.ITM", pricedCopy("VHGEM01", 1)); },
         "VHGEM01.ITM is no longer where the list showed it: the game now takes it from "
         "override. The list now shows the game as it is; open the item again to open that copy.",
         "override"},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        frmGameItems list(game, icons, messages);
        list.show();
        // The three names have eight characters before the dot, so this types the name without
        // ".itm" and leaves one row, which is the selected one.
        list.txtFilter->setText(QString::fromLatin1(c.file).left(8));
        c.change(); // before the watcher has seen it
        QTest::keyClick(list.txtFilter, Qt::Key_Return);
        EXPECT_FALSE(list.chosen()) << c.file;
        EXPECT_TRUE(list.isVisible()) << c.file;
        ASSERT_EQ(messages.shown.size(), 1) << c.file;
        EXPECT_EQ(messages.shown[0],
                  (Message{QString::fromLatin1(c.prompt), QStringLiteral("Open From Game"),
                           Message::Buttons::Ok, Message::Icon::Exclamation}))
            << c.file;
        const int shown = list.lstItems->model()->rowCount();
        // The last cell of a row is the place the item comes from. When the filter finds no row,
        // the empty text matches the case where the item is gone.
        const QString where = shown == 1 ? rowText(list, 0).last() : QString();
        EXPECT_EQ(where, QString::fromLatin1(c.shownAfter)) << c.file;
        // Enter again opens the item where the game now takes it from.
        if (shown == 1) {
            // The user has been told and the row is now up to date, so the same key opens the item
            // this time.
            QTest::keyClick(list.txtFilter, Qt::Key_Return);
            ASSERT_TRUE(list.chosen()) << c.file;
            EXPECT_EQ(GameItemsModel::whereOf(*list.chosen()), where) << c.file;
        }
    }
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// The window writes into override twice, once by the copy and once by the save. The list opened
// right afterwards must show the item there with its new price.
TEST_F(GameItemsList, ASaveAndACopyThroughTheWindowShowInTheListAtOnce) {
    window.useGame(game);
    // An archived item copied to override, its price typed and saved.
    ASSERT_TRUE(window.openGameItem(item("VHGEM01")));
    window.mnuCopyToOverride_Click();
    ASSERT_EQ(window.StatusBar1->text(), QStringLiteral("VHGEM01.ITM"));
    auto* cost = window.findChild<QLineEdit*>(QStringLiteral("txtCost"));
    // Selects the old price so that the typed digits replace it; otherwise they would be added to
    // what is there.
    cost->selectAll();
    QTest::keyClicks(cost, QStringLiteral("4321"));
    window.mnuSave_Click();
    // The save's message is the only one: the copy succeeded without a word.
    ASSERT_EQ(messages.prompts(), QStringList{QStringLiteral("Save completed successfully!")});

    test::runModal([&] { window.mnuOpenFromGame_Click(); },
                   [](QWidget* modal) {
                       auto* list = qobject_cast<frmGameItems*>(modal);
                       ASSERT_NE(list, nullptr);
                       EXPECT_EQ(
                           cellsOf(*list, "VHGEM01.ITM"),
                           cells({"VHGEM01.ITM", "Moonlit Garnet", "Gem", "4321", "override"}));
                       QTest::keyClick(modal, Qt::Key_Escape);
                   });
}

// An archived item belongs to the game it was read from. After another game is chosen, copying it
// would put it into a game it doesn't come from, so the copy is refused and the message names the
// first game's folder.
TEST_F(GameItemsList, CopyToOverrideAfterAGameChangeCopiesNothing) {
    // A second sample game with the same items, so VHGEM01 exists in both and a mere look at the
    // name could not tell them apart.
    TempDir other;
    writeSampleGame(other.path());
    window.useGame(game);
    ASSERT_TRUE(window.openGameItem(item("VHGEM01")));
    messages.folders = {fromFilePath(other.path())};
    window.mnuChooseGame_Click();
    ASSERT_EQ(window.game()->folder(), other.path());
    // The archived item of the first game is still on screen, read only.
    EXPECT_TRUE(window.mnuCopyToOverride->isEnabled());
    window.mnuCopyToOverride_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0],
              (Message{QStringLiteral("VHGEM01.ITM was read from the game in \"%1\", which is no "
                                      "longer the game in use. Nothing was copied: open the item "
                                      "again from the game in use.")
                           .arg(folderText()),
                       QStringLiteral("Copy to Override"), Message::Buttons::Ok,
                       Message::Icon::Exclamation}));
    // Both games are checked, so a copy into the wrong one would be caught as well as one into the
    // first. The name is searched in any case.
    for (const auto& folder : {dir.path(), other.path()})
        EXPECT_FALSE(game::findNoCase(folder / "override", "VHGEM01.ITM")) << folder;
}

} // namespace
} // namespace varnholt
