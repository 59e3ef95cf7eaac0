// Nothing typed is dropped without a question, an item that cannot be saved takes no typing and
// says why, and the status bar names what went wrong. On the sample game, through the window.

#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "editor/statuspanels.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "samplegame.h"
#include "session/gamechoice.h"
#include "support/faultyfiles.h"
#include "support/itembuilder.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "support/windowmessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace varnholt {
namespace {

using test::ExitQuestion;
using test::OpenErrorMessage;
using test::readAll;
using test::ScriptedMessages;
using test::TempDir;

const Message DiscardSword{
    QStringLiteral("VHSW1H01.itm has changes that are not saved. Discard them?"),
    QStringLiteral("Unsaved changes"), Message::Buttons::YesNo, Message::Icon::Exclamation,
    Message::Answer::No};

class Unsaved : public testing::Test {
protected:
    Unsaved() : window(messages, [] { return std::string(); }) {
        window.setProgramEnd([this] { ++programEnds; });
        writeSampleGame(dir.path());
        window.useGame(openGameFolder(dir.path()).value);
    }

    std::filesystem::path sword() const { return dir.path() / "override" / "VHSW1H01.itm"; }
    void loadSword() {
        ASSERT_TRUE(window.loadFile(fromFilePath(sword()), QStringLiteral("VHSW1H01.itm")));
    }
    game::GameResource item(const char* name) {
        return window.game()->resources().find(name, game::restype::Itm).value();
    }
    QLineEdit* cost() { return window.findChild<QLineEdit*>(QStringLiteral("txtCost")); }
    /// Types a digit at the end of the item's value, as a modder would.
    void edit() {
        cost()->end(false);
        QTest::keyClicks(cost(), QStringLiteral("7"));
        ASSERT_TRUE(window.hasUnsavedEdits());
    }
    void dropOnWindow(const std::filesystem::path& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fromFilePath(file))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &drop);
        QApplication::processEvents();
    }

    TempDir dir;
    ScriptedMessages messages;
    frmMain window;
    int programEnds = 0;
};

TEST_F(Unsaved, EditsAfterASaveAreAskedAboutOnExitAndOnClosingTheWindow) {
    window.show(); // a hidden window gets no close event
    loadSword();
    window.mnuSave_Click();
    const auto saved = readAll(sword());
    messages.shown.clear();
    EXPECT_TRUE(window.close()); // saved, nothing typed since: no question
    EXPECT_TRUE(messages.shown.isEmpty());
    window.show();

    edit();
    messages.answers = {Message::Answer::No};
    EXPECT_FALSE(window.close());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], ExitQuestion);
    EXPECT_TRUE(window.isVisible());

    messages.answers = {Message::Answer::No};
    window.mnuExit_Click();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1], ExitQuestion);
    EXPECT_EQ(programEnds, 0);

    messages.answers = {Message::Answer::Yes};
    window.mnuExit_Click();
    EXPECT_EQ(programEnds, 1);
    // The program ended without writing what was typed.
    EXPECT_EQ(readAll(sword()), saved);
}

TEST_F(Unsaved, EveryCommandThatWouldDropEditsAsksFirst) {
    const auto other = dir.path() / "override" / "VHDAGG01.itm";
    const struct {
        const char* command;
        std::function<void()> run;
        /// The status bar's text after the edits were dropped, where the sword is shown again.
        const char* shownAfter = nullptr;
    } commands[] = {
        {"File/Open",
         [&] {
             window.loadFile(fromFilePath(other), QStringLiteral("VHDAGG01.itm"));
         }},
        {"Open From Game",
         [&] {
             window.openGameItem(item("VHAXE01"));
         }},
        {"a dropped file",
         [&] {
             dropOnWindow(other);
         }},
        {"Close",
         [&] {
             window.MNUclose_Click();
         }},
        {"Choose Game Folder",
         [&] {
             messages.folders = {fromFilePath(dir.path())};
             window.mnuChooseGame_Click();
         },
         "VHSW1H01.itm"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        // Without edits: the command runs and asks nothing.
        loadSword();
        messages.shown.clear();
        c.run();
        EXPECT_TRUE(messages.shown.isEmpty())
            << messages.prompts().join(QLatin1Char('|')).toStdString();

        // With edits, No: everything stays as it was.
        loadSword();
        edit();
        const QString typed = cost()->text();
        messages.shown.clear();
        messages.answers = {Message::Answer::No};
        c.run();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0], DiscardSword);
        EXPECT_EQ(cost()->text(), typed);
        EXPECT_TRUE(window.hasUnsavedEdits());
        EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("VHSW1H01.itm"));
        EXPECT_EQ(window.document().savegame, sword());

        // Yes: the edits are dropped and the command goes on.
        messages.shown.clear();
        messages.answers = {Message::Answer::Yes};
        c.run();
        EXPECT_EQ(messages.shown.size(), 1);
        EXPECT_FALSE(window.hasUnsavedEdits());
        EXPECT_NE(cost()->text(), typed);
        // The item shown again keeps its name, which the next question gives.
        if (c.shownAfter) {
            EXPECT_EQ(window.StatusBar1->text(), QString::fromLatin1(c.shownAfter));
        }
    }
}

TEST_F(Unsaved, AnArchivedItemTakesNoTypingAndSaysWhyNothingIsSaved) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.openGameItem(item("VHAXE01")));
    const QString value = cost()->text();
    EXPECT_TRUE(cost()->isReadOnly());
    QTest::keyClicks(cost(), QStringLiteral("123"));
    EXPECT_EQ(cost()->text(), value);
    // The read-only look: the box's ground is the window's colour, not a white box.
    EXPECT_EQ(cost()->palette().color(QPalette::Base), cost()->palette().color(QPalette::Window));
    auto* alignment = window.findChild<QCheckBox*>(QStringLiteral("ChkAlign(3)"));
    const bool checked = alignment->isChecked();
    alignment->click();
    EXPECT_EQ(alignment->isChecked(), checked);
    EXPECT_FALSE(window.findChild<QComboBox*>(QStringLiteral("txtInvenPic"))->isEnabled());
    EXPECT_FALSE(window.hasUnsavedEdits());
    EXPECT_FALSE(window.mnuSave->isEnabled());

    // Save's keys say why nothing is saved.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("Nothing is saved: VHAXE01.ITM is read from data/Items.bif. Copy to "
                             "Override makes a copy that can be edited."));
    EXPECT_TRUE(messages.shown.isEmpty());
    // Copy to Override has nothing of the user's to drop: it asks nothing.
    window.mnuCopyToOverride_Click();
    EXPECT_TRUE(messages.shown.isEmpty())
        << messages.prompts().join(QLatin1Char('|')).toStdString();

    // The copy is a file of its own: its boxes take typing again, the ground as before.
    EXPECT_FALSE(cost()->isReadOnly());
    EXPECT_TRUE(window.findChild<QComboBox*>(QStringLiteral("txtInvenPic"))->isEnabled());
    EXPECT_TRUE(alignment->isEnabled());
    edit();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Save completed successfully!"));
}

TEST_F(Unsaved, AShieldSavedOnceIsReadOnlyAndTheStatusBarSaysWhy) {
    ASSERT_TRUE(window.loadFile(fromFilePath(dir.path() / "override" / "VHSHLD01.itm"),
                                QStringLiteral("VHSHLD01.itm")));
    edit();
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Save completed successfully!"));
    EXPECT_FALSE(window.mnuSave->isEnabled());
    const QString why = QStringLiteral(
        "Saved. A shield is saved once per opening: open it again to save more changes.");
    EXPECT_EQ(window.statusBar()->currentMessage(), why);
    EXPECT_EQ(window.whyNotSaved(), why);
    EXPECT_TRUE(cost()->isReadOnly());
    QTest::keyClicks(cost(), QStringLiteral("1"));
    EXPECT_FALSE(window.hasUnsavedEdits());
    // Nothing unsaved: Exit asks nothing after the save.
    window.mnuExit_Click();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(Unsaved, AFileTheSystemWillNotWriteOpensReadOnly) {
#ifndef _WIN32
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
#endif
    std::filesystem::permissions(sword(), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    loadSword();
    EXPECT_EQ(window.StatusBar1->text(),
              QStringLiteral("VHSW1H01.itm \u2014 read only: the file cannot be written"));
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_TRUE(cost()->isReadOnly());
    EXPECT_EQ(window.whyNotSaved(),
              QStringLiteral("Nothing is saved: VHSW1H01.itm cannot be written (permission "
                             "denied)."));
}

TEST_F(Unsaved, AFailedOpenSaysWhichFileAndWhy) {
    std::filesystem::create_directory(dir.path() / "folder.itm");
    const struct {
        std::filesystem::path file;
        const char* why;
    } cases[] = {
        {dir.path() / "missing.itm", "no such file"},
        {dir.path() / "folder.itm", "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        messages.shown.clear();
        EXPECT_FALSE(window.loadFile(fromFilePath(c.file), QStringLiteral("x")));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0], OpenErrorMessage);
        EXPECT_EQ(window.StatusBar1->text(), QDir::toNativeSeparators(fromFilePath(c.file)) +
                                                 QStringLiteral(": ") + QString::fromLatin1(c.why));
    }
}

TEST_F(Unsaved, TheStatusBarNamesTheGameFolderWholeAndShortensLongTexts) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(fromFilePath(dir.path() / "override"));
    window.useGame(openGameFolder("..").value);
    QDir::setCurrent(before);
    EXPECT_EQ(window.StatusGame->text(), QStringLiteral("Baldur's Gate \u2014 ") +
                                             QDir::toNativeSeparators(fromFilePath(dir.path())));

    // The three panels, apart and in order: file, item names, game.
    loadSword();
    const QList<QLabel*> order = {window.StatusBar1, window.StatusItemName, window.StatusGame};
    for (int k = 1; k < order.size(); ++k)
        EXPECT_LT(order[k - 1]->geometry().right(), order[k]->geometry().left());
    // A text longer than its panel is shortened on screen, never in what the panel holds.
    auto* game = static_cast<ElidedLabel*>(window.StatusGame);
    const QString longText = QString(300, QLatin1Char('x'));
    game->setText(longText);
    EXPECT_TRUE(game->elided());
    EXPECT_EQ(game->text(), longText);
}

TEST_F(Unsaved, TheFilePanelShortensTheNameNeverTheState) {
    // A long file name that the system will not let the editor write: the name gives way, the
    // state shows whole, taking its room from the other panels.
    const auto longName = dir.path() / "override" / (std::string(60, 'L') + ".itm");
    std::filesystem::copy_file(sword(), longName);
    window.show();
    test::FaultyFiles files;
    files.refuseUpdate = true;
    window.setFileAccess(files);
    ASSERT_TRUE(window.loadFile(fromFilePath(longName), fromFilePath(longName.filename())));
    QApplication::processEvents();
    const QString state = QStringLiteral(" \u2014 read only: the file cannot be written");
    EXPECT_EQ(window.StatusBar1->text(), fromFilePath(longName.filename()) + state);
    EXPECT_TRUE(window.StatusBar1->elided());
    EXPECT_TRUE(window.StatusBar1->shownText().endsWith(state))
        << window.StatusBar1->shownText().toStdString();
    EXPECT_TRUE(window.StatusBar1->shownText().startsWith(QStringLiteral("LLL")))
        << window.StatusBar1->shownText().toStdString();
    EXPECT_TRUE(window.StatusBar1->shownText().contains(QChar(0x2026)));
}

TEST_F(Unsaved, ExitAsksNothingAfterAnItemThatCouldNotBeSaved) {
    // An item read from the archives is read only: nothing of it could have been saved.
    ASSERT_TRUE(window.openGameItem(item("VHAXE01")));
    window.mnuExit_Click();
    EXPECT_TRUE(messages.shown.isEmpty())
        << messages.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(programEnds, 1);
    // A writable item loaded without a save since still asks, as it always has.
    loadSword();
    window.mnuExit_Click();
    EXPECT_EQ(messages.shown, QList<Message>{ExitQuestion});
}

TEST_F(Unsaved, TabbingThroughTheBoxesMarksNothing) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    loadSword();
    cost()->setFocus();
    for (int k = 0; k < 12; ++k) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Tab);
        EXPECT_FALSE(window.hasUnsavedEdits()) << "after Tab " << k + 1 << " from Item Value, in "
                                               << focused->objectName().toStdString();
    }
}

TEST_F(Unsaved, TheHintToOpenAnItemShowsOnlyWithoutOne) {
    auto* hint = window.findChild<QLabel*>(QStringLiteral("Label53"));
    EXPECT_TRUE(hint->isVisibleTo(&window));
    // An amulet (category 1) has no panel over the hint.
    const auto amulet = dir.write("AMUL01.ITM", test::ItemBuilder(0x72).u8(0x1C, 1).bytes());
    ASSERT_TRUE(window.loadFile(QString::fromStdString(amulet), QStringLiteral("AMUL01.ITM")));
    EXPECT_FALSE(hint->isVisibleTo(&window));
    window.MNUclose_Click();
    EXPECT_TRUE(hint->isVisibleTo(&window));
}

} // namespace
} // namespace varnholt
