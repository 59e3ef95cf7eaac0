// Effects and abilities added, removed, copied and moved in the whole item's view, every edit
// undone and redone, the save that writes such an item anew after a backup, and File/Restore
// Backup. Through the windows, on items made byte by byte.

#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "item/itemshape.h"
#include "item/rewrite.h"
#include "itemview/frmitemview.h"
#include "itemview/itemtree.h"
#include "itemview/structureactions.h"
#include "support/itembuilder.h"
#include "support/modal.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "viewwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;
using test::ScriptedMessages;
using test::TempDir;
using Place = ItemTreeModel::Place;
using What = Place::What;

/// Two abilities at 0x72 and 0xAA and three effects behind them at 0xE2, 0x112 and 0x142, in the
/// layout the game's own items have: the equipped effects 1 and 2 (codes 12 and 33), then
/// ability 2's one effect (code 44); ability 1 has none. 370 bytes, price 100.
ItemBuilder standardItem() {
    ItemBuilder item = ItemBuilder::withLayout(2, 3);
    item.i16(0x70, 2).u8(0x72, 1).u8(0xAA, 1);
    item.i16(0x72 + 0x20, 2);                     // ability 1: no effects, from index 2
    item.i16(0xAA + 0x1E, 1).i16(0xAA + 0x20, 2); // ability 2: one effect, index 2
    item.i16(0xE2, 12).i16(0x112, 33).i16(0x142, 44);
    item.i32(0x34, 100);
    return item;
}

std::int64_t number16(const std::vector<std::uint8_t>& bytes, std::int64_t at) {
    if (at + 2 > static_cast<std::int64_t>(bytes.size()))
        return -1;
    return static_cast<std::int16_t>(bytes[static_cast<std::size_t>(at)] |
                                     bytes[static_cast<std::size_t>(at + 1)] << 8);
}

using Structure = test::ItemViewWindow;

TEST_F(Structure, EachEditIsUndoneToTheLoadedItemAndRedone) {
    struct Case {
        const char* name;
        std::function<void(Structure&)> act;
        std::size_t length;
        /// 16-bit numbers of the edited item: ability counts, effect counts and indices, codes.
        std::vector<std::pair<std::int64_t, std::int64_t>> numbers;
    };
    const Case cases[] = {
        {"a blank effect last of the equipped ones",
         [](Structure& t) {
             t.select({"effects of 0"});
             t.actions().mnuAddEffect->trigger();
         },
         418,
         {{0x70, 3}, {0x72 + 0x20, 3}, {0xAA + 0x20, 3}, {0x112, 33}, {0x142, 0}, {0x172, 44}}},
        {"a blank effect before ability 2's first",
         [](Structure& t) {
             t.select({"ability[2].effect[1]"});
             t.actions().mnuAddEffect->trigger();
         },
         418,
         {{0x70, 2}, {0xAA + 0x1E, 2}, {0xAA + 0x20, 2}, {0x142, 0}, {0x172, 44}}},
        {"a copy of equipped effect 1",
         [](Structure& t) {
             t.select({"effect[1]"});
             t.actions().mnuDuplicateEffect->trigger();
         },
         418,
         {{0x70, 3}, {0xE2, 12}, {0x112, 12}, {0x142, 33}, {0x172, 44}}},
        {"equipped effect 2 moved up",
         [](Structure& t) {
             t.select({"effect[2]"});
             t.actions().mnuMoveUp->trigger();
         },
         370,
         {{0x70, 2}, {0xE2, 33}, {0x112, 12}, {0x142, 44}}},
        {"both equipped effects deleted",
         [](Structure& t) {
             t.select({"effect[1]", "effect[2]", "Price"});
             t.actions().mnuDelete->trigger();
         },
         274,
         {{0x70, 0}, {0xAA + 0x1E, 1}, {0xAA + 0x20, 0}, {0xE2, 44}}},
        {"a blank ability last",
         [](Structure& t) {
             t.select({"Price"});
             t.actions().mnuAddAbility->trigger();
         },
         426,
         {{0x68, 3}, {0x6A, 0x11A}, {0xE2 + 0x1E, 0}, {0x11A, 12}, {0x17A, 44}}},
        {"ability 2 copied with its effect",
         [](Structure& t) {
             t.select({"ability[2]"});
             t.actions().mnuDuplicateAbility->trigger();
         },
         474,
         {{0x68, 3}, {0xE2 + 0x1E, 1}, {0xE2 + 0x20, 3}, {0x17A, 44}, {0x1AA, 44}}},
        {"ability 1 deleted",
         [](Structure& t) {
             t.select({"ability[1]"});
             t.actions().mnuDelete->trigger();
         },
         314,
         {{0x68, 1}, {0x6A, 0xAA}, {0x72 + 0x1E, 1}, {0x72 + 0x20, 2}, {0x10A, 44}}},
        {"equipped effect 1 pasted into ability 1",
         [](Structure& t) {
             t.select({"effect[1]"});
             t.actions().mnuCopy->trigger();
             t.select({"ability[1]"});
             t.actions().mnuPaste->trigger();
         },
         418,
         {{0x72 + 0x1E, 1}, {0x72 + 0x20, 2}, {0xAA + 0x20, 3}, {0x142, 12}, {0x172, 44}}},
    };
    const auto original = standardItem().bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = open(original);
        c.act(*this);
        const std::vector<std::uint8_t> edited = shown();
        EXPECT_EQ(edited.size(), c.length) << view().lblViewStatus->text().toStdString();
        for (const auto& [at, value] : c.numbers)
            EXPECT_EQ(number16(edited, at), value) << "at 0x" << std::hex << at;
        EXPECT_TRUE(model().reshaped());
        EXPECT_TRUE(window.hasUnsavedEdits());
        // The main window reads the new bytes: its document has the new length.
        EXPECT_EQ(window.document().controle, static_cast<std::int32_t>(c.length));

        window.mnuEditUndo->trigger();
        EXPECT_EQ(shown(), original);
        EXPECT_FALSE(model().reshaped());
        EXPECT_FALSE(window.hasUnsavedEdits());
        EXPECT_EQ(window.document().controle, 370);
        actions().mnuRedo->trigger();
        EXPECT_EQ(shown(), edited);
        EXPECT_TRUE(window.hasUnsavedEdits());
        EXPECT_EQ(readAll(path), original) << "nothing is written before Save";
        messages.answers = {Message::Answer::Yes};
        window.MNUclose_Click();
    }
}

TEST_F(Structure, FieldAndBoxEditsAreStepsOfTheSameHistory) {
    const auto original = standardItem().bytes();
    open(original);
    // Delete on a field's row deletes nothing: not the ability the field lies in.
    select({"ability[1].DiceSides"});
    actions().mnuDelete->trigger();
    EXPECT_TRUE(view().lblViewStatus->text().startsWith(QStringLiteral("Nothing was deleted")));
    EXPECT_EQ(model().history().count(), 0);
    ASSERT_TRUE(
        model().setData(model().indexOf(QStringLiteral("effect[2].Param1")).siblingAtColumn(1),
                        QStringLiteral("7")));
    // Typing in a box: one step for the field, however many keys.
    cost()->selectAll();
    QTest::keyClicks(cost(), QStringLiteral("250"));
    select({"effect[1]"});
    actions().mnuAddEffect->trigger();
    EXPECT_EQ(model().history().count(), 3);
    EXPECT_EQ(number16(shown(), 0x34), 250);

    actions().mnuUndo->trigger(); // the effect
    EXPECT_EQ(shown().size(), 370u);
    actions().mnuUndo->trigger(); // the box, which shows the price again
    EXPECT_EQ(cost()->text(), QStringLiteral("100"));
    EXPECT_TRUE(window.hasUnsavedEdits());
    actions().mnuUndo->trigger(); // the view's edit
    EXPECT_EQ(shown(), original);
    EXPECT_FALSE(window.hasUnsavedEdits());
    for (int k = 0; k < 3; ++k)
        actions().mnuRedo->trigger();
    EXPECT_EQ(cost()->text(), QStringLiteral("250"));
    EXPECT_EQ(shown().size(), 418u);
    EXPECT_EQ(number16(shown(), 0x112 + 48 + 4), 7) << "effect 2, now third, keeps its edit";
}

TEST_F(Structure, EffectsArePastedIntoTheNextItemOpenedAndFromText) {
    const auto path = open(standardItem().bytes(), "FIRST.ITM");
    select({"effect[1]", "effect[2]"});
    actions().mnuCopy->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 2) << "one effect a line";
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Opcode=12 "))) << copied.toStdString();

    // Another item, with one ability and no effect.
    ItemBuilder other = ItemBuilder::withLayout(1, 0);
    other.u8(0x72, 1).i16(0x72 + 0x20, 0);
    open(other.bytes(), "SECOND.ITM");
    select({"ability[1]"});
    actions().mnuPaste->trigger();
    EXPECT_EQ(number16(shown(), 0x72 + 0x1E), 2);
    EXPECT_EQ(number16(shown(), 0xAA), 12);
    EXPECT_EQ(number16(shown(), 0xDA), 33);

    // A line of text from elsewhere: the equipped effects get it.
    QGuiApplication::clipboard()->setText(copied.section(QLatin1Char('\n'), 1, 1));
    select({"effects of 0"});
    actions().mnuPaste->trigger();
    EXPECT_EQ(number16(shown(), 0x70), 1);
    EXPECT_EQ(number16(shown(), 0xAA), 33) << "the equipped effects come first";
    EXPECT_EQ(readAll(path), standardItem().bytes());

    QGuiApplication::clipboard()->setText(QStringLiteral("not an effect"));
    actions().mnuPaste->trigger();
    EXPECT_TRUE(view().lblViewStatus->text().startsWith(QStringLiteral("Nothing was pasted")));
    EXPECT_EQ(model().history().count(), 2);
}

TEST_F(Structure, SaveWritesTheNewLayoutAfterABackupAndShowsItFromTheFile) {
    const auto original = standardItem().bytes();
    const auto path = open(original);
    select({"effects of 0"});
    actions().mnuAddEffect->trigger();
    window.mnuSave_Click();
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Save completed successfully!")});

    const auto saved = readAll(path);
    EXPECT_EQ(saved.size(), 418u);
    EXPECT_EQ(number16(saved, 0x70), 3);
    const auto shape = item::readShape(saved);
    ASSERT_TRUE(shape.ok()) << shape.error;
    EXPECT_TRUE(item::checkShape(saved, shape.value).empty());
    const auto backups = item::listBackups(item::defaultBackupRoot(), path);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(readAll(backups[0].file), original);
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(
        QDir::toNativeSeparators(fromFilePath(backups[0].file))));
    // Where the backup went stays in the status bar until the next action.
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("ITEM.ITM \u2014 backup: ") +
                                             fromFilePath(backups[0].file.filename()));
    // Shown from the file: saved, nothing reshaped, the history clean.
    EXPECT_FALSE(window.hasUnsavedEdits());
    EXPECT_FALSE(model().reshaped());
    EXPECT_EQ(model().fileBytes(), saved);
    // The line that said the edit is saved anew by Save is gone once it is.
    EXPECT_EQ(view().lblViewStatus->text(), QString());

    // Undone after the save, the item is reshaped again; saved, it is the file as it was. The
    // backup was made once, at the first save of this opening.
    actions().mnuUndo->trigger();
    EXPECT_TRUE(window.hasUnsavedEdits());
    EXPECT_TRUE(model().reshaped());
    window.mnuSave_Click();
    EXPECT_EQ(readAll(path), original);
    EXPECT_EQ(item::listBackups(item::defaultBackupRoot(), path).size(), 1u);

    // Opened again, the view shows the file.
    actions().mnuRedo->trigger();
    window.mnuSave_Click();
    ASSERT_TRUE(window.loadFile(fromFilePath(path), QStringLiteral("ITEM.ITM")));
    EXPECT_EQ(model().rowCount(model().indexOfPlace({What::Effects, 0, 0})), 3);
}

TEST_F(Structure, TheTreeWorksFromTheKeyboard) {
    open(standardItem().bytes());
    view().show();
    QApplication::setActiveWindow(&view());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view()));
    ItemTree& tree = *view().treeItem;
    // A field of the view's own (no box of the main window holds it): 16 bits without sign.
    const QModelIndex level = model().indexOf(QStringLiteral("MinLevel"));

    // Left and Right move between the columns of a row without rows under it.
    tree.setCurrentIndex(level);
    QTest::keyClick(&tree, Qt::Key_Right);
    EXPECT_EQ(tree.currentIndex(), level.siblingAtColumn(ItemTreeModel::ValueColumn));
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_EQ(tree.currentIndex(), level);

    // F2 on the field's name edits its value; what the field cannot hold is refused as typed.
    QTest::keyClick(&tree, Qt::Key_F2);
    auto* editor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(tree.currentIndex().column(), ItemTreeModel::ValueColumn);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("655350"));
    EXPECT_EQ(editor->text(), QStringLiteral("65535"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor's value is taken after the key
    EXPECT_EQ(number16(shown(), 0x24), -1);

    // A refusal stands below the tree until the next edit that is made.
    const QModelIndex levelValue = level.siblingAtColumn(ItemTreeModel::ValueColumn);
    EXPECT_FALSE(model().setData(levelValue, QStringLiteral("70000")));
    EXPECT_FALSE(view().lblViewStatus->text().isEmpty());
    EXPECT_TRUE(model().setData(levelValue, QStringLiteral("5")));
    EXPECT_EQ(view().lblViewStatus->text(), QString());

    // A structural edit keeps the rows that were open, and selects what it made.
    const QModelIndex second = model().indexOf(QStringLiteral("ability[2]"));
    tree.expand(second);
    select({"effects of 0"});
    actions().mnuAddEffect->trigger();
    EXPECT_TRUE(tree.isExpanded(model().indexOf(QStringLiteral("ability[2]"))));
    EXPECT_EQ(tree.currentIndex().siblingAtColumn(0), model().indexOf(QStringLiteral("effect[3]")));

    // A long line below the tree does not widen the window.
    const int width = view().width();
    view().lblViewStatus->setText(QString(400, QLatin1Char('x')));
    QApplication::processEvents();
    EXPECT_EQ(view().width(), width);

    // Save's keys save from the view's window too.
    QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Save completed successfully!")});
    EXPECT_FALSE(window.hasUnsavedEdits());
}

TEST_F(Structure, ARefusedEditOrSaveLeavesTheFileAsItWas) {
    // Twelve bytes no structure holds between the header and the abilities.
    ItemBuilder gap(0x7E + 56);
    gap.i32(0x64, 0x7E).i16(0x68, 1).i32(0x6A, 0x7E + 56).u8(0x7E, 1);
    const auto other = standardItem().resize(300).bytes();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> item;
        std::function<void(Structure&, const std::filesystem::path&)> before;
        std::deque<Message::Answer> answers;
        const char* prompt; ///< the start of the last message
        bool reshaped;      ///< whether the edit was made
    };
    const Case cases[] = {
        {"a box holds a number its field does not take",
         standardItem().bytes(),
         [](Structure& t, const std::filesystem::path&) {
             t.cost()->setText(QStringLiteral("-5"));
         },
         {},
         "\"Item Value\" must be a number from 0 to ",
         false},
        {"bytes the new layout drops, and the question answered No",
         gap.bytes(),
         [](Structure&, const std::filesystem::path&) {},
         {Message::Answer::No},
         "ITEM.ITM is saved in a new layout",
         true},
        {"a file another program changed since",
         standardItem().bytes(),
         [&other](Structure&, const std::filesystem::path& path) { test::writeAll(path, other); },
         {},
         "ITEM.ITM was changed by another program since it was opened: saving now would "
         "write over that change. Nothing was saved.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = open(c.item);
        c.before(*this, path);
        const auto onDisk = readAll(path);
        select({"effects of 0"});
        actions().mnuAddEffect->trigger();
        EXPECT_EQ(model().reshaped(), c.reshaped);
        if (c.reshaped) {
            messages.answers = c.answers;
            window.mnuSave_Click();
        } else {
            EXPECT_FALSE(view().lblViewStatus->text().isEmpty());
        }
        ASSERT_FALSE(messages.shown.isEmpty());
        EXPECT_TRUE(messages.shown.last().prompt.startsWith(QString::fromUtf8(c.prompt)))
            << messages.shown.last().prompt.toStdString();
        EXPECT_EQ(readAll(path), onDisk);
        messages.shown.clear();
        messages.answers = {Message::Answer::Yes};
        window.MNUclose_Click();
    }
}

#ifndef _WIN32
TEST_F(Structure, WithoutAFolderForBackupsTheSaveAsksFirst) {
    // Neither the data folder nor a home folder is known, until the test ends.
    const struct NoHome {
        QByteArray home = qgetenv("HOME");
        NoHome() {
            qunsetenv("HOME");
            qunsetenv("XDG_DATA_HOME");
        }
        ~NoHome() { qputenv("HOME", home); }
        NoHome(const NoHome&) = delete;
        NoHome& operator=(const NoHome&) = delete;
    } noHome;
    ASSERT_TRUE(item::defaultBackupRoot().empty());
    const auto original = standardItem().bytes();
    const auto path = open(original);
    select({"effect[1]"});
    actions().mnuDelete->trigger();
    for (const Message::Answer answer : {Message::Answer::No, Message::Answer::Yes}) {
        messages.shown.clear();
        messages.answers = {answer};
        window.mnuSave_Click();
        ASSERT_FALSE(messages.shown.isEmpty());
        EXPECT_TRUE(
            messages.shown[0].prompt.startsWith(QStringLiteral("No folder for backups is known")));
        EXPECT_EQ(messages.shown[0].defaultButton, Message::Answer::No);
        EXPECT_EQ(readAll(path).size(), answer == Message::Answer::No ? 370u : 322u);
    }
}
#endif

TEST_F(Structure, AnItemWhoseShapeCannotBeReadSaysWhyAndTakesNoStructuralEdit) {
    // Both abilities claim the one effect block.
    ItemBuilder shared = ItemBuilder::withLayout(2, 1);
    shared.u8(0x72, 1).u8(0xAA, 1);
    shared.i16(0x72 + 0x1E, 1).i16(0xAA + 0x1E, 1);
    open(shared.bytes());
    EXPECT_FALSE(actions().mnuAddEffect->isEnabled());
    EXPECT_FALSE(actions().mnuDelete->isEnabled());
    EXPECT_TRUE(actions().mnuCopy->isEnabled());
    const QString why = view().lblViewStatus->text();
    EXPECT_TRUE(why.startsWith(
        QStringLiteral("Effects and abilities cannot be added, removed or moved here: ")))
        << why.toStdString();
    EXPECT_EQ(actions().mnuAddEffect->toolTip(), why);
}

TEST_F(Structure, RestoreBackupPutsTheFileAsItWasBackAfterAskingFirst) {
    const auto original = standardItem().bytes();
    const auto path = open(original);
    EXPECT_TRUE(window.mnuRestoreBackup->isEnabled());
    window.mnuRestoreBackup_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(QStringLiteral("There is no backup of")));

    select({"effect[1]"});
    actions().mnuDelete->trigger();
    window.mnuSave_Click();
    const auto saved = readAll(path);
    ASSERT_EQ(saved.size(), 322u);

    // With unsaved edits, the question about them comes first; No keeps them.
    cost()->setText(QStringLiteral("7"));
    emit cost()->textEdited(cost()->text());
    messages.shown.clear();
    messages.answers = {Message::Answer::No};
    window.mnuRestoreBackup_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Unsaved changes"));
    EXPECT_TRUE(window.hasUnsavedEdits());

    // Yes to both questions, the newest backup chosen in the list.
    messages.shown.clear();
    messages.answers = {Message::Answer::Yes, Message::Answer::Yes};
    test::runModal([&] { window.mnuRestoreBackup_Click(); },
                   [&path](QWidget* dialog) {
                       auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstBackups"));
                       ASSERT_EQ(list->count(), 1);
                       EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("370 bytes")));
                       // Where the backups are kept, to be found again.
                       EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("lblBackups"))
                                       ->text()
                                       .endsWith(QDir::toNativeSeparators(fromFilePath(
                                           item::listBackups(item::defaultBackupRoot(), path)[0]
                                               .file.parent_path()))));
                       dialog->findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
                   });
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].defaultButton, Message::Answer::No);
    EXPECT_EQ(readAll(path), original);
    EXPECT_EQ(window.document().controle, 370);
    EXPECT_FALSE(window.hasUnsavedEdits());
    EXPECT_EQ(cost()->text(), QStringLiteral("100"));
    // The file as it was before the restore is a backup of its own.
    const auto backups = item::listBackups(item::defaultBackupRoot(), path);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(readAll(backups[0].file), saved);

    window.MNUclose_Click();
    EXPECT_FALSE(window.mnuRestoreBackup->isEnabled());
}

TEST_F(Structure, TheUndoButtonsKeepTheirCaptionsAsTheHistoryGrows) {
    open(standardItem().bytes());
    view().show();
    const int width = view().width();
    ASSERT_TRUE(
        model().setData(model().indexOf(QStringLiteral("effect[2].Duration")).siblingAtColumn(1),
                        QStringLiteral("4242")));
    actions().mnuUndo->trigger();
    auto* undo = view().findChild<QToolButton*>(QStringLiteral("cmdUndo"));
    auto* redo = view().findChild<QToolButton*>(QStringLiteral("cmdRedo"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->text(), QStringLiteral("Redo"));
    actions().mnuRedo->trigger();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
    // The menus still say which step they take.
    EXPECT_EQ(actions().mnuUndo->text(), QStringLiteral("Undo Edit effect[2].Duration"));
    QCoreApplication::processEvents();
    EXPECT_EQ(view().width(), width);
}

TEST_F(Structure, AnIconIsDrawnWithinItsRow) {
    ItemBuilder item = standardItem();
    item.raw(0x3A, "ICON");
    open(item.bytes());
    ItemViewGame game;
    game.icon = [](const QString&) {
        QPixmap picture(32, 48);
        picture.fill(Qt::red);
        return picture;
    };
    model().setGame(game);
    view().show();
    QTreeView& tree = *view().treeItem;
    const QRect row = tree.visualRect(model().indexOf(QStringLiteral("InventoryIcon")));
    ASSERT_TRUE(row.isValid());
    // The picture, red, is drawn whole and on its own row: made smaller, not cut to the row.
    const QImage drawn = tree.viewport()->grab().toImage();
    QRect red;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y) == QColor(Qt::red))
                red |= QRect(x, y, 1, 1);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_GE(red.top(), row.top());
    EXPECT_LE(red.bottom(), row.bottom());
    // 32 by 48: two thirds as wide as high, give or take a pixel of the scaling.
    EXPECT_NEAR(red.width() * 3, red.height() * 2, 3)
        << red.width() << " by " << red.height() << " pixels";
}

} // namespace
} // namespace varnholt
