// A save never writes over another program's change: the window compares the file with what
// it read, says so in the status bar when the file changes while the item is open, and asks
// whether to reload it, never writing blind. Through the window, on items made byte by byte.

#include "editor/frmmain.h"
#include "editor/statuspanels.h"
#include "itemview/frmitemview.h"
#include "itemview/itemtreemodel.h"
#include "support/itembuilder.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;
using test::ScriptedMessages;
using test::TempDir;

std::vector<std::uint8_t> fourEffects() { return ItemBuilder::fourEquippedEffects().bytes(); }

const QString ReloadQuestion = QStringLiteral(
    "ITEM.ITM was changed by another program since it was opened: saving now would write over "
    "that change. Nothing was saved.\n\nReload ITEM.ITM as it is now? Yes shows the file as the "
    "other program left it, without your edits; No keeps your edits open, unsaved.");

class OnDisk : public testing::Test {
protected:
    OnDisk() : window(messages, [] { return std::string(); }) {}

    /// Opens the item, and edits effect 4's duration to 600 in the whole item's view.
    void openAndEditEffect4() {
        path = dir.write("ITEM.ITM", fourEffects());
        ASSERT_TRUE(window.loadFile(QString::fromStdString(path), QStringLiteral("ITEM.ITM")));
        window.mnuWholeItem_Click();
        ItemTreeModel& model = window.findChild<frmItemView*>()->model();
        ASSERT_TRUE(model.setData(model.indexOf(QStringLiteral("effect[4].Duration"))
                                      .siblingAtColumn(ItemTreeModel::ValueColumn),
                                  QStringLiteral("600")));
        ASSERT_TRUE(window.hasUnsavedEdits());
    }
    QLineEdit* cost() { return window.findChild<QLineEdit*>(QStringLiteral("txtCost")); }

    TempDir dir;
    ScriptedMessages messages;
    frmMain window;
    std::string path;
};

TEST_F(OnDisk, SaveAsksAndKeepsTheOtherProgramsChange) {
    openAndEditEffect4();
    test::writeAll(path, test::movedByAnotherProgram());

    // No (the default): nothing written, the edits stay open.
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0],
              (Message{ReloadQuestion, QStringLiteral("File save error!"), Message::Buttons::YesNo,
                       Message::Icon::Exclamation, Message::Answer::No}));
    EXPECT_EQ(readAll(path), test::movedByAnotherProgram());
    EXPECT_TRUE(window.hasUnsavedEdits());
    EXPECT_EQ(cost()->text(), QStringLiteral("100"));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("ITEM.ITM \u2014 changed on disk"));

    // Yes, then Yes to the usual question: the item as the other program left it.
    messages.shown.clear();
    messages.answers = {Message::Answer::Yes, Message::Answer::Yes};
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].prompt,
              QStringLiteral("ITEM.ITM has changes that are not saved. Discard them?"));
    EXPECT_EQ(readAll(path), test::movedByAnotherProgram());
    EXPECT_FALSE(window.hasUnsavedEdits());
    EXPECT_EQ(cost()->text(), QStringLiteral("999"));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("ITEM.ITM"));

    // Edited again and saved: only the edited field changes.
    messages.shown.clear();
    cost()->setText(QStringLiteral("250"));
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Save completed successfully!"));
    auto expected = test::movedByAnotherProgram();
    expected[0x34] = 250;
    expected[0x35] = 0;
    EXPECT_EQ(readAll(path), expected);
}

TEST_F(OnDisk, TheSameBytesWrittenAgainSave) {
    openAndEditEffect4();
    std::filesystem::remove(path);
    test::writeAll(path, fourEffects());
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Save completed successfully!"));
    auto expected = fourEffects();
    expected[0x72 + 3 * 48 + 0x0E] = 0x58; // 600
    expected[0x72 + 3 * 48 + 0x0F] = 0x02;
    EXPECT_EQ(readAll(path), expected);
    EXPECT_FALSE(window.hasUnsavedEdits());
}

TEST_F(OnDisk, TheStatusBarSaysWhenTheFileChangesOrGoes) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    openAndEditEffect4();
    const auto says = [&](const QString& text) {
        return QTest::qWaitFor([&] { return window.StatusBar1->text() == text; }, 5000);
    };
    test::writeAll(path, test::movedByAnotherProgram());
    EXPECT_TRUE(says(QStringLiteral("ITEM.ITM \u2014 changed on disk")))
        << window.StatusBar1->text().toStdString();
    test::writeAll(path, fourEffects());
    EXPECT_TRUE(says(QStringLiteral("ITEM.ITM"))) << window.StatusBar1->text().toStdString();
    std::filesystem::rename(path, dir.file("OTHER.ITM"));
    EXPECT_TRUE(says(QStringLiteral("ITEM.ITM \u2014 no longer on disk")))
        << window.StatusBar1->text().toStdString();

    // Save says it cannot open the file, and creates none.
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Error opening file!"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(window.hasUnsavedEdits());
}

} // namespace
} // namespace varnholt
