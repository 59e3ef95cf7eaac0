#include "editor/frmmain.h"
#include "itemview/frmitemview.h"
#include "support/itembuilder.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "viewwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;
using test::ScriptedMessages;
using test::TempDir;

/// Two abilities of attack type 1 at 0x72 and 0xAA and three effect blocks at 0xE2, 0x112 and
/// 0x142: blocks 1 and 2 equipped, block 3 the one effect of ability 2. 370 bytes.
ItemBuilder twoAbilities() {
    ItemBuilder item = ItemBuilder::withLayout(2, 3);
    item.i16(0x70, 2).u8(0x72, 1).u8(0xAA, 1);
    item.i16(0xAA + 0x1E, 1).i16(0xAA + 0x20, 2);
    item.i32(0x34, 100);
    return item;
}

QModelIndex valueOf(frmItemView& view, const char* address) {
    return view.model()
        .indexOf(QString::fromLatin1(address))
        .siblingAtColumn(ItemTreeModel::ValueColumn);
}

bool setInView(frmItemView& view, const char* address, const char* value) {
    return view.model().setData(valueOf(view, address), QString::fromLatin1(value));
}

frmItemView* viewOf(frmMain& window) { return window.findChild<frmItemView*>(); }

class ItemView : public test::ItemViewWindow {};

TEST_F(ItemView, NothingOfTheViewIsMadeUntilItIsOpened) {
    const auto path = dir.write("ITEM.ITM", twoAbilities().bytes());
    ASSERT_TRUE(window.loadFile(QString::fromStdString(path), QStringLiteral("ITEM.ITM")));
    EXPECT_EQ(viewOf(window), nullptr);

    window.mnuWholeItem->trigger();
    frmItemView* view = viewOf(window);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The item open before the view was made is shown in it.
    EXPECT_EQ(view->model().rowCount(), 4); // the header, two abilities, the equipped effects
    EXPECT_EQ(valueOf(*view, "Price").data().toString(), QStringLiteral("100"));
}

TEST_F(ItemView, EditsOfEveryStructureWriteExactlyTheirBytes) {
    const auto original = twoAbilities().bytes();
    const auto path = open(original);
    frmItemView& view = this->view();

    ASSERT_TRUE(setInView(view, "Enchantment", "3"));
    ASSERT_TRUE(setInView(view, "ability[2].DiceSides", "8"));
    ASSERT_TRUE(setInView(view, "effect[2].Param1", "-2"));
    ASSERT_TRUE(setInView(view, "ability[2].effect[1].Duration", "60"));
    EXPECT_TRUE(window.hasUnsavedEdits());
    window.mnuSave_Click();
    EXPECT_FALSE(window.hasUnsavedEdits());

    auto expected = original;
    expected[0x60] = 3;                                 // Enchantment
    expected[0xAA + 0x16] = 8;                          // ability 2's dice sides
    for (std::size_t k = 0x112 + 4; k < 0x112 + 8; ++k) // equipped effect 2's Param1
        expected[k] = 0xFF;
    expected[0x112 + 4] = 0xFE;
    expected[0x142 + 0x0E] = 60; // ability 2's effect's duration
    EXPECT_EQ(readAll(path), expected);
    // The view shows the file as saved, with no edits of its own left.
    EXPECT_FALSE(view.model().hasPendingEdits());
    EXPECT_EQ(valueOf(view, "ability[2].DiceSides").data().toString(), QStringLiteral("8"));
}

TEST_F(ItemView, APriceEditedInTheViewAndInTheBoxIsSavedOnceWithTheLastValue) {
    struct Case {
        const char* name;
        bool boxLast;
        std::uint8_t saved;
    };
    const Case cases[] = {{"view, then box", true, 30}, {"box, then view", false, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto original = twoAbilities().bytes();
        const auto path = open(original, c.boxLast ? "BOXLAST.ITM" : "VIEWLAST.ITM");
        frmItemView& view = this->view();
        QLineEdit* txtCost = window.findChild<QLineEdit*>(QStringLiteral("txtCost"));
        const auto typeInBox = [&] {
            txtCost->selectAll();
            QTest::keyClicks(txtCost, QStringLiteral("30"));
        };
        if (!c.boxLast)
            typeInBox();
        ASSERT_TRUE(setInView(view, "Price", "25"));
        EXPECT_EQ(txtCost->text(), QStringLiteral("25"));
        if (c.boxLast)
            typeInBox();
        EXPECT_EQ(valueOf(view, "Price").data().toString(),
                  QString::number(static_cast<int>(c.saved)));
        EXPECT_TRUE(window.hasUnsavedEdits());
        EXPECT_FALSE(view.model().hasPendingEdits()); // the box holds the price

        window.mnuSave_Click();
        auto expected = original;
        expected[0x34] = c.saved;
        EXPECT_EQ(readAll(path), expected);
    }
}

TEST_F(ItemView, AReadOnlyItemIsShownWithoutEdits) {
    ItemBuilder item = twoAbilities();
    item.raw(0, "ITM V1.1");
    item.resize(0x9A + 2 * 56);
    const auto path = open(item.bytes(), "OTHER.ITM");
    frmItemView& view = this->view();
    EXPECT_TRUE(view.model().readOnly());
    EXPECT_FALSE(valueOf(view, "Enchantment").flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(setInView(view, "Enchantment", "3"));
    EXPECT_EQ(readAll(path), item.bytes());
}

TEST_F(ItemView, AValueOutsideTheFieldIsRefusedWithTheReason) {
    open(twoAbilities().bytes());
    frmItemView& view = this->view();
    EXPECT_FALSE(setInView(view, "ability[1].DiceSides", "256"));
    EXPECT_FALSE(view.lblViewStatus->text().isEmpty());
    EXPECT_FALSE(view.model().hasPendingEdits());
    EXPECT_FALSE(window.hasUnsavedEdits());
}

TEST_F(ItemView, AProblemSelectsTheFieldItConcerns) {
    ItemBuilder item = ItemBuilder::withLayout(1, 0); // ability 1 of attack type 0
    open(item.bytes());
    frmItemView& view = this->view();
    const auto found =
        view.lstProblems->findItems(QStringLiteral("ability[1].AttackType: "), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    emit view.lstProblems->itemClicked(found[0]);
    EXPECT_EQ(view.treeItem->currentIndex().data(ItemTreeModel::AddressRole).toString(),
              QStringLiteral("ability[1].AttackType"));
}

TEST_F(ItemView, AHelmetsArmourClassIsEditedInItsEffectWhereverThatLies) {
    // A helmet whose one equipped effect, "AC bonus" (code 0), starts at 0x7A instead of 0x72:
    // the panel's box cannot show its figure.
    ItemBuilder item(0x7A + 48);
    item.u8(0x1C, 7).i32(0x64, 0x7A + 48).i32(0x6A, 0x7A).i16(0x70, 1).i32(0x7A + 4, -1);
    const auto original = item.bytes();
    const auto path = open(original, "HELM.ITM");
    frmItemView& view = this->view();
    EXPECT_EQ(valueOf(view, "effect[1].Param1").data().toString(), QStringLiteral("-1"));
    ASSERT_TRUE(setInView(view, "effect[1].Param1", "2"));
    window.mnuSave_Click();
    auto expected = original;
    expected[0x7A + 4] = 2;
    for (std::size_t k = 0x7A + 5; k < 0x7A + 8; ++k)
        expected[k] = 0;
    EXPECT_EQ(readAll(path), expected);
}

TEST_F(ItemView, ACheckInTheViewSetsTheWindowsFlagBox) {
    const auto original = twoAbilities().bytes();
    const auto path = open(original);
    frmItemView& view = this->view();
    const QModelIndex flags = view.model().indexOf(QStringLiteral("Usability"));
    ASSERT_TRUE(flags.isValid());
    ASSERT_GT(view.model().rowCount(flags), 3);
    // Bit 3 of the usability bits, byte 0x1E.
    const QModelIndex bit = view.model().index(3, 0, flags);
    ASSERT_TRUE(view.model().setData(bit, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(window.document().usableBits1[3], 1);
    EXPECT_FALSE(view.model().hasPendingEdits());
    window.mnuSave_Click();
    auto expected = original;
    expected[0x1E] = 0x08;
    EXPECT_EQ(readAll(path), expected);
}

} // namespace
} // namespace varnholt
