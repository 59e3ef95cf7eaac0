// The mod installer's records (its log and the mods' backup folders) and the history of an
// override item they tell, on the sample game with records a test writes.

#include "game/gameresources.h"
#include "game/installlog.h"
#include "gameitems/itemhistory.h"
#include "support/moddedgame.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace varnholt::game {
namespace {

TEST(InstallLog, ListsTheComponentsInTheLogsOrder) {
    const std::string log = "// The installed components\r\n"
                            "// oldest first\r\n"
                            "~AXEMOD/SETUP-AXEMOD.TP2~ #0 #0 // Heavier axes\r\n"
                            "\r\n"
                            "  ~sharp\\setup-sharp.tp2~  #1  #30   //  Sharper blades: v2  \r\n"
                            "~NONAME.TP2~ #0 #7\n"
                            "~BROKEN.TP2~ #0 // no component number\n"
                            "~BROKEN.TP2~ #x #1 // not a number\n"
                            "BROKEN.TP2 #0 #1 // no tildes\n"
                            "~BROKEN.TP2~ #0 #1 trailing words\n"
                            "~~ #0 #1 // no script\n";
    EXPECT_EQ(parseInstallLog(log), (std::vector<InstalledComponent>{
                                        {"AXEMOD/SETUP-AXEMOD.TP2", 0, 0, "Heavier axes"},
                                        {"sharp\\setup-sharp.tp2", 1, 30, "Sharper blades: v2"},
                                        {"NONAME.TP2", 0, 7, ""}}));
    EXPECT_EQ(InstalledComponent({"AXEMOD/SETUP-AXEMOD.TP2", 0, 0, "Heavier axes"}).text(),
              "AXEMOD/SETUP-AXEMOD.TP2 component 0: Heavier axes");
    EXPECT_EQ(InstalledComponent({"NONAME.TP2", 0, 7, ""}).text(), "NONAME.TP2 component 7");
}

TEST(InstallLog, FindsTheBackupFolderAScriptNames) {
    struct Case {
        const char* script;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"BACKUP ~mymod/backup~\nAUTHOR ~someone~", "mymod/backup"},
        {"// BACKUP ~commented/out~\r\nBACKUP \"mymod/bak\"", "mymod/bak"},
        {"/* BACKUP ~old~\n*/ BACKUP ~~~~~shared/backup/mymod~~~~~", "shared/backup/mymod"},
        {"AUTHOR ~BACKUP~ BACKUP %mymod/b%", "mymod/b"},
        {"BACKUP ~%MOD_FOLDER%/backup~", std::nullopt},
        {"AUTHOR ~someone~", std::nullopt},
        {"BACKUP", std::nullopt},
        {"BACKUP ~unended", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(backupFolderOf(c.script), c.folder);
    }
}

/// The modded sample game (support/moddedgame.h): the battle axe changed by AXEMOD's
/// component 0, which kept no copy, then by SHARP's component 3, which did.
class AxeHistory : public testing::Test {
protected:
    AxeHistory() : axe(test::writeModdedGame(dir.path())) {}

    GameResources resources() const {
        auto opened = GameResources::open(dir.path(), {dir.path() / "override"});
        EXPECT_TRUE(opened.ok()) << opened.error;
        return std::move(opened.value);
    }

    test::TempDir dir;
    test::ModdedAxe axe;
};

std::vector<std::string> linesOf(const item::ItemDiff& diff) {
    std::vector<std::string> lines;
    for (const item::Change& change : diff.changes)
        lines.push_back(item::changeLine(change));
    return lines;
}

TEST_F(AxeHistory, TheRecordsSayWhichComponentsChangedTheFile) {
    const InstallRecords records = readInstallRecords(dir.path(), "VHAXE01.ITM");
    EXPECT_EQ(records.log, dir.path() / "WEIDU.LOG");
    EXPECT_TRUE(records.notes.empty()) << records.notes.front();
    ASSERT_EQ(records.changes.size(), 2u);
    EXPECT_EQ(records.changes[0].component.text(),
              "AXEMOD/SETUP-AXEMOD.TP2 component 0: Heavier axes");
    EXPECT_FALSE(records.changes[0].backupCopy);
    EXPECT_TRUE(records.changes[0].named);
    EXPECT_EQ(records.changes[1].component.text(),
              "SHARP\\SETUP-SHARP.TP2 component 3: Sharper blades: v2");
    EXPECT_EQ(records.changes[1].backupCopy, dir.path() / "sharp" / "backup" / "3" / "vhaxe01.itm");
    EXPECT_TRUE(records.changes[1].named);

    // The other component's records name other files only.
    EXPECT_TRUE(readInstallRecords(dir.path(), "VHBOW01.ITM").changes.size() == 1);
    EXPECT_TRUE(readInstallRecords(dir.path(), "VHGEM01.ITM").changes.empty());
}

TEST_F(AxeHistory, EachStepIsLabelledWithTheComponentThatMadeIt) {
    GameResources game = resources();
    const auto compared = item::compareWithOriginal(game, "vhaxe01", GameKind::BaldursGate);
    ASSERT_TRUE(compared.ok()) << compared.error;
    const item::OriginalComparison& c = compared.value;
    EXPECT_EQ(c.fileName, "VHAXE01.ITM");
    EXPECT_EQ(c.archive, "data\\Items.bif");
    EXPECT_EQ(c.original, axe.original);
    EXPECT_EQ(c.current, axe.afterSharp);
    EXPECT_EQ(linesOf(c.diff), (std::vector<std::string>{
                                   "Weight: 7 -> 12",
                                   "ability[1].DiceSides: 8 -> 10",
                                   "+ ability[1].effect[1] (Opcode=12 Target=2 Param1=3 "
                                   "Probability1=100)",
                               }));

    const item::ItemHistory& h = c.history;
    EXPECT_TRUE(h.logFound);
    EXPECT_TRUE(h.notes.empty());
    ASSERT_EQ(h.versions.size(), 3u);
    EXPECT_EQ(h.versions[0].label, "the original in data/Items.bif");
    EXPECT_EQ(h.versions[1].label, "the copy kept before SHARP\\SETUP-SHARP.TP2 component 3");
    EXPECT_EQ(h.versions[1].bytes, axe.afterAxemod);
    EXPECT_EQ(h.versions[2].label, "override/VHAXE01.ITM");
    ASSERT_EQ(h.steps.size(), 2u);
    EXPECT_EQ(h.steps[0].label, "AXEMOD/SETUP-AXEMOD.TP2 component 0: Heavier axes");
    EXPECT_EQ(h.steps[0].from, 0u);
    EXPECT_EQ(h.steps[0].to, 1u);
    EXPECT_EQ(linesOf(h.steps[0].diff), std::vector<std::string>{"Weight: 7 -> 12"});
    EXPECT_EQ(h.steps[1].label, "SHARP\\SETUP-SHARP.TP2 component 3: Sharper blades: v2");
    EXPECT_EQ(h.steps[1].from, 1u);
    EXPECT_EQ(h.steps[1].to, 2u);
    EXPECT_EQ(linesOf(h.steps[1].diff),
              (std::vector<std::string>{
                  "ability[1].DiceSides: 8 -> 10",
                  "+ ability[1].effect[1] (Opcode=12 Target=2 Param1=3 Probability1=100)"}));
}

// A change before the first component that kept a copy, and one after the last, that no record
// accounts for; a component whose backup folder is gone.
TEST_F(AxeHistory, ChangesNoRecordAccountsForSaySo) {
    const auto& root = dir.path();
    test::writeText(root / "WEIDU.LOG", "~SHARP/SETUP-SHARP.TP2~ #0 #3 // Sharper blades\n"
                                        "~GONE/SETUP-GONE.TP2~ #0 #1 // Removed by hand\n");
    test::writeAll(root / "override" / "VHAXE01.ITM",
                   test::withField(axe.afterSharp, "Price", "40"));
    GameResources game = resources();
    const auto compared = item::compareWithOriginal(game, "VHAXE01", GameKind::BaldursGate);
    ASSERT_TRUE(compared.ok()) << compared.error;
    const item::ItemHistory& h = compared.value.history;
    EXPECT_EQ(h.notes, std::vector<std::string>{
                           "GONE/SETUP-GONE.TP2: no backup folder of component 1 in GONE/backup"});
    ASSERT_EQ(h.steps.size(), 2u);
    EXPECT_EQ(h.steps[0].label, item::NoRecordLabel);
    EXPECT_EQ(linesOf(h.steps[0].diff), std::vector<std::string>{"Weight: 7 -> 12"});
    // The component's step holds the edit made after it too: the records cannot tell them apart.
    EXPECT_EQ(h.steps[1].label, "SHARP/SETUP-SHARP.TP2 component 3: Sharper blades");
    EXPECT_EQ(linesOf(h.steps[1].diff),
              (std::vector<std::string>{
                  "Price: 5 -> 40", "ability[1].DiceSides: 8 -> 10",
                  "+ ability[1].effect[1] (Opcode=12 Target=2 Param1=3 Probability1=100)"}));

    // Without a log, the one step is the whole change, and no record accounts for it.
    std::filesystem::remove(root / "WEIDU.LOG");
    const auto unlogged = item::compareWithOriginal(game, "VHAXE01", GameKind::BaldursGate);
    ASSERT_TRUE(unlogged.ok()) << unlogged.error;
    EXPECT_FALSE(unlogged.value.history.logFound);
    ASSERT_EQ(unlogged.value.history.steps.size(), 1u);
    EXPECT_EQ(unlogged.value.history.steps[0].label, item::NoRecordLabel);
    EXPECT_EQ(linesOf(unlogged.value.history.steps[0].diff), linesOf(unlogged.value.diff));
}

TEST_F(AxeHistory, OnlyAnOverrideItemWithAnOriginalCompares) {
    GameResources game = resources();
    EXPECT_EQ(item::originalOf(game, dir.path() / "override" / "VHAXE01.ITM"), "VHAXE01");
    // An override item the archives do not hold, an archived item without an override file, a
    // file that is not the game's.
    EXPECT_EQ(item::originalOf(game, dir.path() / "override" / "VHSW1H01.itm"), std::nullopt);
    EXPECT_EQ(item::originalOf(game, dir.path() / "sharp" / "backup" / "3" / "vhaxe01.itm"),
              std::nullopt);
    EXPECT_EQ(item::compareWithOriginal(game, "VHSW1H01", GameKind::BaldursGate).error,
              "VHSW1H01.ITM: the game's archives hold no such item, so it has no original");
    EXPECT_EQ(item::compareWithOriginal(game, "VHBOW01", GameKind::BaldursGate).error,
              "VHBOW01.ITM: the game reads it from its archive; there is no override file to "
              "compare");
}

} // namespace
} // namespace varnholt::game
