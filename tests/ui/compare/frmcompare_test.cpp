// File/Compare with Original: when it applies, and the window of the differences and of the
// steps the mod installer's records tell, on the modded sample game.

#include "compare/frmcompare.h"
#include "editor/commonfields.h"
#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "session/gamechoice.h"
#include "support/moddedgame.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using test::ScriptedMessages;
using test::TempDir;

class CompareWindow : public testing::Test {
protected:
    CompareWindow()
        : axe(test::writeModdedGame(dir.path())), window(messages, [] { return std::string(); }) {
        window.setProgramEnd([] {});
        auto opened = openGameFolder(dir.path());
        EXPECT_TRUE(opened.ok()) << opened.error;
        window.useGame(opened.value);
    }

    bool open(const char* name) {
        return window.loadFile(fromFilePath(dir.path() / "override" / name),
                               QString::fromLatin1(name));
    }

    /// Compare with Original, and the window it opened.
    frmCompare* compare() {
        window.mnuCompareOriginal->trigger();
        const auto windows = window.findChildren<frmCompare*>();
        return windows.isEmpty() ? nullptr : windows.back();
    }

    static std::vector<QStringList> rows(const frmCompare& shown) {
        std::vector<QStringList> all;
        for (int row = 0; row < shown.lstDiffs->topLevelItemCount(); ++row)
            all.push_back(shown.rowTexts(row));
        return all;
    }

    static QStringList headers(const frmCompare& shown) {
        QStringList texts;
        for (int column = 0; column < 3; ++column)
            texts.append(shown.lstDiffs->headerItem()->text(column));
        return texts;
    }

    TempDir dir;
    test::ModdedAxe axe;
    ScriptedMessages messages;
    frmMain window;
};

// The command follows the items the File menu had, whose captions and order stay.
TEST_F(CompareWindow, TheCommandFollowsTheGamesCommandsInTheFileMenu) {
    const QList<QAction*> actions =
        window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"))->actions();
    const auto at = [&](const QAction* action) {
        return actions.indexOf(const_cast<QAction*>(action));
    };
    EXPECT_EQ(window.mnuCompareOriginal->text(), QStringLiteral("Co&mpare with Original"));
    const QStringList before{QStringLiteral("&Open"),
                             QStringLiteral("&Save"),
                             QStringLiteral("&Close"),
                             QString(),
                             QStringLiteral("Choose &Game Folder\u2026"),
                             QStringLiteral("Open From Game\u2026"),
                             QStringLiteral("Copy to O&verride")};
    for (int k = 0; k < before.size(); ++k)
        EXPECT_EQ(actions.at(k)->text(), before.at(k)) << k;
    EXPECT_GT(at(window.mnuCompareOriginal), at(window.mnuCopyToOverride));
    EXPECT_LT(at(window.mnuCompareOriginal), at(window.mnuExit) - 1);
    EXPECT_TRUE(actions.at(at(window.mnuExit) - 1)->isSeparator());
}

TEST_F(CompareWindow, AppliesToAnOverrideItemWhoseOriginalTheArchivesHold) {
    EXPECT_FALSE(window.mnuCompareOriginal->isEnabled());
    // An override item the archives do not hold.
    ASSERT_TRUE(open("VHSW1H01.itm"));
    EXPECT_FALSE(window.mnuCompareOriginal->isEnabled());
    ASSERT_TRUE(open("VHAXE01.ITM"));
    EXPECT_TRUE(window.mnuCompareOriginal->isEnabled());
    window.MNUclose_Click();
    EXPECT_FALSE(window.mnuCompareOriginal->isEnabled());
    // An item read from its archive, read only.
    const auto bow = window.game()->resources().find("VHBOW01", game::restype::Itm);
    ASSERT_TRUE(bow);
    ASSERT_TRUE(window.openGameItem(*bow));
    EXPECT_FALSE(window.mnuCompareOriginal->isEnabled());
    // Without a game there is no original.
    ASSERT_TRUE(open("VHAXE01.ITM"));
    window.useGame(nullptr);
    EXPECT_FALSE(window.mnuCompareOriginal->isEnabled());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(CompareWindow, ShowsTheDifferencesAndEachInstalledComponentsStep) {
    ASSERT_TRUE(open("VHAXE01.ITM"));
    frmCompare* shown = compare();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Compare with Original \u2014 VHAXE01.ITM"));
    EXPECT_EQ(shown->lblCompared->text(),
              QStringLiteral("VHAXE01.ITM in override against the original in data/Items.bif"));
    EXPECT_EQ(headers(*shown), (QStringList{QStringLiteral("Field"), QStringLiteral("This item"),
                                            QStringLiteral("Original")}));
    // The rows of the lines varnholt-cli diff VHAXE01.ITM --original prints.
    EXPECT_EQ(
        rows(*shown),
        (std::vector<QStringList>{
            {QStringLiteral("Weight"), QStringLiteral("12"), QStringLiteral("7")},
            {QStringLiteral("ability[1].DiceSides"), QStringLiteral("10"), QStringLiteral("8")},
            {QStringLiteral("+ ability[1].effect[1]"),
             QStringLiteral("Opcode=12 Target=2 Param1=3 Probability1=100"),
             QStringLiteral("\u2014")},
        }));
    EXPECT_TRUE(shown->lblIdentical->isHidden());
    EXPECT_TRUE(shown->lblNotes->isHidden());

    ASSERT_FALSE(shown->cboSteps->isHidden());
    ASSERT_EQ(shown->cboSteps->count(), 3);
    EXPECT_EQ(shown->cboSteps->itemText(0), QStringLiteral("This item against the original"));
    EXPECT_EQ(shown->cboSteps->itemText(1),
              QStringLiteral("Step 1 of 2: AXEMOD/SETUP-AXEMOD.TP2 component 0: Heavier axes"));
    EXPECT_EQ(
        shown->cboSteps->itemText(2),
        QStringLiteral("Step 2 of 2: SHARP\\SETUP-SHARP.TP2 component 3: Sharper blades: v2"));
    shown->cboSteps->setCurrentIndex(1);
    EXPECT_EQ(shown->lblCompared->text(),
              QStringLiteral("Made by AXEMOD/SETUP-AXEMOD.TP2 component 0: Heavier axes: from the "
                             "original in data/Items.bif to the copy kept before "
                             "SHARP\\SETUP-SHARP.TP2 component 3"));
    EXPECT_EQ(headers(*shown), (QStringList{QStringLiteral("Field"), QStringLiteral("After"),
                                            QStringLiteral("Before")}));
    EXPECT_EQ(rows(*shown),
              (std::vector<QStringList>{
                  {QStringLiteral("Weight"), QStringLiteral("12"), QStringLiteral("7")}}));
    shown->cboSteps->setCurrentIndex(2);
    EXPECT_EQ(rows(*shown).size(), 2u);
    EXPECT_EQ(rows(*shown)[0], (QStringList{QStringLiteral("ability[1].DiceSides"),
                                            QStringLiteral("10"), QStringLiteral("8")}));
}

TEST_F(CompareWindow, AnIdenticalItemSaysSo) {
    test::writeAll(dir.path() / "override" / "VHAXE01.ITM", axe.original);
    std::filesystem::remove(dir.path() / "WEIDU.LOG");
    ASSERT_TRUE(open("VHAXE01.ITM"));
    frmCompare* shown = compare();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->lblIdentical->isHidden());
    EXPECT_EQ(shown->lblIdentical->text(),
              QStringLiteral("Identical: this item is the same as the original."));
    EXPECT_TRUE(shown->lstDiffs->isHidden());
    // Without the installer's log there are no steps to choose.
    EXPECT_TRUE(shown->cboSteps->isHidden());
}

TEST_F(CompareWindow, ComparesTheSavedFileAndSaysSoWhileEditsAreNotSaved) {
    ASSERT_TRUE(open("VHAXE01.ITM"));
    QLineEdit* cost = window.findChild<QLineEdit*>(QStringLiteral("txtCost"));
    ASSERT_NE(cost, nullptr);
    QTest::keyClicks(cost, QStringLiteral("9"));
    ASSERT_TRUE(window.hasUnsavedEdits());
    frmCompare* shown = compare();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(rows(*shown).size(), 3u);
    EXPECT_EQ(shown->lblNotes->text(),
              QStringLiteral("The file is compared as it was last saved: the edits that are not "
                             "saved are not in it."));
}

TEST_F(CompareWindow, AFileNoLongerInOverrideIsToldAndNoWindowOpens) {
    ASSERT_TRUE(open("VHAXE01.ITM"));
    std::filesystem::remove(dir.path() / "override" / "VHAXE01.ITM");
    window.game()->refreshOverride();
    EXPECT_EQ(compare(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Compare with Original"));
    EXPECT_EQ(messages.shown[0].prompt,
              QStringLiteral("VHAXE01.ITM is no override file of an item the game's archives hold: "
                             "there is no original to compare it with."));
}

} // namespace
} // namespace varnholt
