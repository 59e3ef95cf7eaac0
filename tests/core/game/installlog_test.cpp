// The mod installer's records (its log and the mods' backup folders) and the history of an
// override item they tell, on the sample game with records a test writes.

#include "game/gameresources.h"
#include "game/installlog.h"
#include "game/restype.h"
#include "gamefolderwriter.h"
#include "item/fieldvalues.h"
#include "item/itemhistory.h"
#include "item/itemlayout.h"
#include "item/itemshape.h"
#include "samplegame.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace varnholt::game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using fixtures::bytesOf;
using fixtures::writeFile;

TEST(InstallLog, ListsTheComponentsInTheLogsOrder) {
    const std::string log = "// Log of Currently Installed WeiDU Mods\r\n"
                            "// The top of the file is the 'oldest' mod\r\n"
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
        {"/* BACKUP ~old~\n*/ BACKUP ~~~~~weidu_external/backup/mymod~~~~~",
         "weidu_external/backup/mymod"},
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

/// The sample game with the battle axe, which only its archive holds, changed by two installed
/// mods: AXEMOD's component 0 made the override file from the original (keeping no copy: its
/// record of installed files names the file), then SHARP's component 3 changed that file
/// (keeping the copy it found). A component between them changed other files.
class AxeHistory : public testing::Test {
protected:
    AxeHistory() {
        writeSampleGame(dir.path());
        auto opened = GameResources::open(dir.path(), {dir.path() / "override"});
        EXPECT_TRUE(opened.ok()) << opened.error;
        original = opened.value.readFromArchive("VHAXE01", restype::Itm).value;
        afterAxemod = edited(original, "Weight", "12");
        afterSharp = edited(afterAxemod, "ability[1].DiceSides", "10");
        auto shape = item::readShape(afterSharp);
        EXPECT_TRUE(shape.ok()) << shape.error;
        item::Block damage = item::blankEffect(item::EffectOwner::ofAbility(1));
        damage[0] = 12;
        damage[4] = 3;
        EXPECT_EQ(item::insertEffect(shape.value, item::EffectOwner::ofAbility(1), 1, damage), "");
        afterSharp = item::writeShape(shape.value);

        const auto& root = dir.path();
        writeFile(root / "WeiDU.log",
                  bytesOf("// Log of Currently Installed WeiDU Mods\n"
                          "// The top of the file is the 'oldest' mod\n"
                          "~AXEMOD/SETUP-AXEMOD.TP2~ #0 #0 // Heavier axes\n"
                          "~OTHER/OTHER.TP2~ #0 #10 // Unrelated tweak\n"
                          "~SHARP\\SETUP-SHARP.TP2~ #0 #3 // Sharper blades: v2\n"));
        writeFile(root / "axemod" / "setup-axemod.tp2",
                  bytesOf("BACKUP ~axemod/backup~\nAUTHOR ~someone~\n\nBEGIN ~Heavier axes~\n"
                          "COPY_EXISTING ~vhaxe01.itm~ ~override~\n"));
        writeFile(root / "axemod" / "backup" / "0" / "UNINSTALL.0",
                  bytesOf("override/vhaxe01.itm\n"));
        writeFile(root / "axemod" / "backup" / "0" / "MAPPINGS.0", {});
        writeFile(root / "other" / "other.tp2",
                  bytesOf("/* BACKUP ~other/backup~ */ BACKUP ~other/bak~\n"));
        writeFile(root / "other" / "bak" / "10" / "MAPPINGS.10",
                  bytesOf("override/VHAXE01.ITMX other/bak/10/VHAXE01.ITMX\n"));
        writeFile(root / "other" / "bak" / "10" / "UNINSTALL.10",
                  bytesOf("override\\VHBOW01.ITM\n"));
        // No script: the backup folder is the one beside where it was.
        writeFile(root / "sharp" / "backup" / "3" / "vhaxe01.itm", afterAxemod);
        writeFile(root / "sharp" / "backup" / "3" / "mappings.3",
                  bytesOf("override\\VHAXE01.ITM sharp\\backup\\3\\vhaxe01.itm\n"));
        writeFile(root / "override" / "VHAXE01.ITM", afterSharp);
    }

    static Bytes edited(Bytes bytes, const char* address, const char* value) {
        const auto edit = item::makeEdit(bytes, item::locateStructures(bytes), address, value);
        EXPECT_TRUE(edit.ok()) << edit.error;
        item::applyEdits(bytes, std::vector<item::Edit>{edit.value});
        return bytes;
    }

    GameResources resources() const {
        auto opened = GameResources::open(dir.path(), {dir.path() / "override"});
        EXPECT_TRUE(opened.ok()) << opened.error;
        return std::move(opened.value);
    }

    test::TempDir dir;
    Bytes original;
    Bytes afterAxemod;
    Bytes afterSharp;
};

std::vector<std::string> linesOf(const item::ItemDiff& diff) {
    std::vector<std::string> lines;
    for (const item::Change& change : diff.changes)
        lines.push_back(item::changeLine(change));
    return lines;
}

TEST_F(AxeHistory, TheRecordsSayWhichComponentsChangedTheFile) {
    const InstallRecords records = readInstallRecords(dir.path(), "VHAXE01.ITM");
    EXPECT_EQ(records.log, dir.path() / "WeiDU.log");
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
    EXPECT_EQ(c.original, original);
    EXPECT_EQ(c.current, afterSharp);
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
    EXPECT_EQ(h.versions[1].bytes, afterAxemod);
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
    writeFile(root / "WeiDU.log", bytesOf("~SHARP/SETUP-SHARP.TP2~ #0 #3 // Sharper blades\n"
                                          "~GONE/SETUP-GONE.TP2~ #0 #1 // Removed by hand\n"));
    const Bytes byHand = edited(afterSharp, "Price", "40");
    writeFile(root / "override" / "VHAXE01.ITM", byHand);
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
    std::filesystem::remove(root / "WeiDU.log");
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
