// The whole item's problem list fixes a problem whose rule has a sound fix: its fields set as
// one step of the view's undo history, saved as every edit is.

#include "editor/frmmain.h"
#include "itemview/frmitemview.h"
#include "itemview/problemfixes.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"
#include "viewwindow.h"

#include <QListWidget>
#include <QPushButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;

class ProblemFix : public test::ItemViewWindow {
public:
    QListWidgetItem* row(const char* field) {
        const auto found = view().lstProblems->findItems(
            QString::fromLatin1(field) + QStringLiteral(": "), Qt::MatchStartsWith);
        return found.size() == 1 ? found[0] : nullptr;
    }
    QPushButton* fixButton() {
        return view().findChild<QPushButton*>(QStringLiteral("btnFixProblem"));
    }
};

TEST_F(ProblemFix, AFixIsOneStepOfTheHistoryAndIsSaved) {
    // A melee ability at 0x72 whose effect is block 2 (0xDA, probability 10 to 50, reversed);
    // block 1 (0xAA) equipped, timing 0.
    ItemBuilder item = ItemBuilder::withLayout(1, 2);
    item.u8(0x72, 1).i16(0x72 + 0x1E, 1).i16(0x72 + 0x20, 1).i16(0x70, 1);
    item.u8(0xDA + 0x12, 10).u8(0xDA + 0x13, 50);
    const auto original = item.bytes();
    const auto path = open(original);
    ASSERT_NE(fixButton(), nullptr);
    EXPECT_FALSE(fixButton()->isEnabled()); // no problem is current

    ASSERT_NE(row("ability[1].effect[1].Probability1"), nullptr);
    view().lstProblems->setCurrentItem(row("ability[1].effect[1].Probability1"));
    ASSERT_TRUE(fixButton()->isEnabled());
    fixButton()->click();
    auto swapped = original;
    swapped[0xDA + 0x12] = 50;
    swapped[0xDA + 0x13] = 10;
    EXPECT_EQ(shown(), swapped);
    EXPECT_EQ(row("ability[1].effect[1].Probability1"), nullptr);
    EXPECT_EQ(model().history().undoText(),
              QStringLiteral("Fix: swap Probability1 and Probability2"));

    // Both fields come back with one undo.
    model().history().undo();
    EXPECT_EQ(shown(), original);
    ASSERT_NE(row("ability[1].effect[1].Probability1"), nullptr);

    ASSERT_NE(row("effect[1].TimingMode"), nullptr);
    EXPECT_TRUE(view().problemFixes().fix(row("effect[1].TimingMode")));
    EXPECT_EQ(row("effect[1].TimingMode"), nullptr);
    window.mnuSave_Click();
    auto expected = original;
    expected[0xAA + 0x0C] = 2;
    EXPECT_EQ(readAll(path), expected);
}

TEST_F(ProblemFix, AProblemWithoutASoundFixHasNone) {
    ItemBuilder item = ItemBuilder::withLayout(1, 0); // ability 1 of attack type 0
    open(item.bytes());
    QListWidgetItem* attackType = row("ability[1].AttackType");
    ASSERT_NE(attackType, nullptr);
    view().lstProblems->setCurrentItem(attackType);
    EXPECT_FALSE(fixButton()->isEnabled());
    EXPECT_FALSE(view().problemFixes().fix(attackType));
    EXPECT_EQ(shown(), item.bytes());
}

} // namespace
} // namespace varnholt
