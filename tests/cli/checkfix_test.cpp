// varnholt-cli check on the sample game's items, and check --fix: the sound fixes written in
// place, and a second check clean of them.

#include "cli/clirunner.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include "game/restype.h"
#include "gamefolderwriter.h"
#include "item/itemlayout.h"
#include "item/rewrite.h"
#include "samplegame.h"

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

// Three runs over the same four files in the temporary game: check, check --fix, check again. The
// order matters, because the fixing run rewrites the files in place and the last run reads what it
// left.
TEST(CliCheckFix, TheSampleGamesItemsAreFixedWhereAFixIsSound) {
    TempDir dir;
    const auto game = dir.path() / "game";
    writeSampleGame(game);
    const std::string sword = arg(game / "override" / "VHSW1H01.itm");
    const std::string arrows = arg(game / "override" / "VHAROW01.itm");
    const std::string dagger = arg(game / "override" / "VHDAGG01.itm");
    const std::string misc = arg(game / "override" / "VHMISC01.itm");
    // Read before any run, since the fixing run overwrites the files; these bytes are what the
    // byte comparisons at the end start from.
    const auto swordBefore = readAll(sword);
    const auto arrowsBefore = readAll(arrows);

    // The wording shared by both kinds of line: check prints it after "effect[1].TimingMode: ",
    // and --fix prints it after "fixed effect[1].TimingMode: " with the change made in brackets
    // behind it.
    const std::string timing0 = "an equipped effect of timing 0 (Instant/Limited): it does not "
                                "end when the item is taken off";
    // What the last check must still print: one line each for the arrows, the dagger and the misc
    // item, in argument order. The sword has no line here, because its one problem is the timing
    // that gets fixed.
    const std::string left =
        arrows +
        ": ItemType: arrows (item type 5), but no ranged ability of it needs a bow: a bow "
        "cannot fire it\n" +
        dagger + ": ability[1].effect[2].Resource: the game has no WAV named \"VHSTAB1\"\n" + misc +
        ": ability[1].AttackType: attack type 0 (None): the game crashes when a weapon or item "
        "ability has it\n";

    const CliRun check =
        runCli({"check", "--game", arg(game), sword, arrows, dagger, misc}, dir.path());
    // Exit code 1 means that problems were found, not that the run failed; standard error is
    // printed on a mismatch to tell the two apart.
    EXPECT_EQ(check.exitCode, 1) << check.err;
    // Files come in the order of the arguments. Within the misc item the ability's line stands
    // before the equipped effect's line, an order that the fixing run below does not share.
    EXPECT_EQ(check.out, sword + ": effect[1].TimingMode: " + timing0 + "\n" + arrows +
                             ": ItemType: arrows (item type 5), but no ranged ability of it "
                             "needs a bow: a bow cannot fire it\n" +
                             dagger + ": effect[1].TimingMode: " + timing0 + "\n" + dagger +
                             ": ability[1].effect[2].Resource: the game has no WAV named "
                             "\"VHSTAB1\"\n" +
                             misc +
                             ": ability[1].AttackType: attack type 0 (None): the game crashes "
                             "when a weapon or item ability has it\n" +
                             misc + ": effect[1].TimingMode: " + timing0 + "\n");

    // With --no-backup no copy is kept, so the expected output has no ": backup: " line, unlike
    // the run with --backup-dir in the next test.
    const CliRun fix =
        runCli({"check", "--game", arg(game), "--fix", "--no-backup", sword, arrows, dagger, misc},
               dir.path());
    // Still 1 although three timings were fixed, because three problems without a fix remain. A
    // fixing run that leaves no problem exits with 0, as the next test shows.
    EXPECT_EQ(fix.exitCode, 1) << fix.err;
    const std::string fixedTiming =
        ": fixed effect[1].TimingMode: " + timing0 + " (set TimingMode to 2 (while equipped))\n";
    // For each file the fixes made are printed before the problems left. So the misc item's timing
    // line now precedes its AttackType line, the reverse of the plain check above.
    EXPECT_EQ(fix.out, sword + fixedTiming + arrows +
                           ": ItemType: arrows (item type 5), but no ranged ability of it needs "
                           "a bow: a bow cannot fire it\n" +
                           dagger + fixedTiming + dagger +
                           ": ability[1].effect[2].Resource: the game has no WAV named "
                           "\"VHSTAB1\"\n" +
                           misc + fixedTiming + misc +
                           ": ability[1].AttackType: attack type 0 (None): the game crashes "
                           "when a weapon or item ability has it\n");
    EXPECT_EQ(fix.err, "");

    // Checked again, only the problems without a fix are left.
    const CliRun again =
        runCli({"check", "--game", arg(game), sword, arrows, dagger, misc}, dir.path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, left);

    // The timing's one byte changed, and nothing else; an item without a fix is untouched.
    auto expected = swordBefore;
    // The place is located in the bytes from before the fix, so the expectation does not depend on
    // what the command wrote. Effects are counted from 1 here, and TimingMode lies 0x0C into the
    // effect.
    const item::ItemLayout layout = item::locateStructures(swordBefore);
    expected.at(static_cast<std::size_t>(layout.equipped.offsetOf(1) + 0x0C)) = 2;
    // Comparing the whole file, not just the one byte, also catches a fix that shifts, pads or
    // reorders anything else.
    EXPECT_EQ(readAll(sword), expected);
    EXPECT_EQ(readAll(arrows), arrowsBefore);
}

// Follows one file without a game through a fixing run, a plain check and a second fixing run. The
// problems are chosen so that one fix brings out another, and the single backup must hold the
// bytes from before all of them.
TEST(CliCheckFix, AFixedItemChecksClean) {
    TempDir dir;
    // One equipped effect at 0x72: timing 0 for 30 s, and probabilities 20 to 80 reversed.
    ItemBuilder item = ItemBuilder::withLayout(0, 1);
    // With the effect at 0x72, TimingMode is at 0x7E, Duration at 0x80, Probability1 at 0x84 and
    // Probability2 at 0x85. The upper bound goes in the first probability byte, so 20 followed by
    // 80 is upside down.
    item.u8(0x72 + 0x0C, 0).i32(0x72 + 0x0E, 30).u8(0x72 + 0x12, 20).u8(0x72 + 0x13, 80);
    const std::string file = dir.write("item.itm", item.bytes());
    const auto backups = dir.path() / "kept";

    const CliRun fix = runCli({"check", "--fix", "--backup-dir", arg(backups), file}, dir.path());
    // Exit code 0, because each problem found had a fix and nothing is left to report.
    EXPECT_EQ(fix.exitCode, 0) << fix.err;
    // The file as it was is kept first, as every other edit of a file keeps it.
    const auto kept = item::listBackups(backups, file);
    // An assertion that stops the test, since front() on an empty list is undefined. One backup is
    // expected for the run, not one for each of its three fixes.
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(readAll(kept.front().file), item.bytes());
    // The order shows the fixes building on each other: the duration of 30 is reported "on timing
    // 2", the value that the first fix has just set. The backup line comes after all the fixes.
    EXPECT_EQ(fix.out,
              file +
                  ": fixed effect[1].TimingMode: an equipped effect of timing 0 "
                  "(Instant/Limited): it does not end when the item is taken off (set "
                  "TimingMode to 2 (while equipped))\n" +
                  file +
                  ": fixed effect[1].Probability1: the probability range is upside down (80 "
                  "above 20): the effect never fires (swap Probability1 and Probability2)\n" +
                  file +
                  ": fixed effect[1].Duration: a duration of 30 on timing 2 (Instant/While "
                  "equipped), which never expires: the duration does nothing (set Duration to "
                  "0)\n" +
                  file + ": backup: " + printed(kept.front().file) + "\n");
    // Built anew rather than patched from the first item: timing 2 and the probabilities swapped
    // to 80 and 20. Duration is not set here, so the layout's own value has to match the 0 that
    // the fix writes.
    ItemBuilder expected = ItemBuilder::withLayout(0, 1);
    expected.u8(0x72 + 0x0C, 2).u8(0x72 + 0x12, 80).u8(0x72 + 0x13, 20);
    EXPECT_EQ(readAll(file), expected.bytes());

    const CliRun again = runCli({"check", file}, dir.path());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    // Nothing left to fix: nothing is written, and nothing printed.
    const CliRun twice = runCli({"check", "--fix", "--backup-dir", arg(backups), file}, dir.path());
    EXPECT_EQ(twice.exitCode, 0);
    EXPECT_EQ(twice.out, "");
    // Still the one backup of the first run: a fixing run that changes nothing must not add a copy
    // of the already fixed file.
    EXPECT_EQ(item::listBackups(backups, file).size(), 1U);
}

TEST(CliCheckFix, WithAGameResourcesAndIdsValuesAreLookedUp) {
    TempDir dir;
    fixtures::GameFolderLayout layout;
    // Both names exist in the game but with different types. SW1H01 is there as an item alone, so
    // a spell effect naming it gets the "as ITM, not as the SPL" message; SPWI112 is a spell and
    // passes.
    layout.archives = {{"data\\Items.bif",
                        "data/Items.bif",
                        fixtures::BiffForm::Plain,
                        0x0001,
                        {{"SW1H01", game::restype::Itm, fixtures::bytesOf("ITM V1  ")},
                         {"SPWI112", game::restype::Spl, fixtures::bytesOf("SPL V1  ")}}}};
    layout.files = {
        {"bgmain.exe", {}},
        {"dialog.tlk", fixtures::bytesOf("")},
        {"override/GENERAL.IDS", fixtures::bytesOf("IDS V1.0\n2\n1 HUMANOID\n2 ANIMAL\n")}};
    const auto folder = dir.path() / "game";
    fixtures::writeGameFolder(folder, layout);

    // One melee ability at 0x72 with three effects (0xAA, 0xDA, 0x10A), all at once: a spell
    // cast from an item's name, a spell the game has, a charm of creature type 77.
    ItemBuilder item = ItemBuilder::withLayout(1, 3);
    // The ability's count of effects is at 0x1E and the index of its first effect at 0x20. The
    // ability is 0x38 bytes long, so the effects start at 0x72 + 0x38 = 0xAA and follow each other
    // 0x30 bytes apart.
    item.u8(0x72, 1).i16(0x72 + 0x1E, 3).i16(0x72 + 0x20, 0);
    for (const std::int64_t at : {0xAA, 0xDA, 0x10A})
        item.u8(at + 0x12, 100);
    item.i16(0xAA, 146).raw(0xAA + 0x14, "SW1H01");
    item.i16(0xDA, 146).raw(0xDA + 0x14, "SPWI112");
    // Code 5 takes the creature type from Param1, at 0x04 of the effect. GENERAL.IDS above names
    // the values 1 and 2, so 77 has no name.
    item.i16(0x10A, 5).i32(0x10A + 4, 77);
    const std::string file = dir.write("item.itm", item.bytes());
    const CliRun run = runCli({"check", "--game", arg(folder), file}, dir.path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Nothing is printed for effect[2], whose spell the game has; the lines for effects 1 and 3
    // show that the check goes on after a problem.
    EXPECT_EQ(run.out, file +
                           ": ability[1].effect[1].Resource: the game has \"SW1H01\" as ITM, not "
                           "as the SPL \"Cast spell at target\" loads\n" +
                           file + ": ability[1].effect[3].Param1: GENERAL.IDS names no value 77\n");

    // A creature type the file names is no problem.
    item.i32(0x10A + 4, 2);
    // Value 2 is ANIMAL in GENERAL.IDS, so the Param1 line disappears while the line for
    // effect[1], left as it was, must stay.
    const CliRun named =
        runCli({"check", "--game", arg(folder), dir.write("named.itm", item.bytes())}, dir.path());
    EXPECT_EQ(named.out, dir.file("named.itm") +
                             ": ability[1].effect[1].Resource: the game has \"SW1H01\" as ITM, "
                             "not as the SPL \"Cast spell at target\" loads\n");
}

} // namespace
} // namespace varnholt::test
