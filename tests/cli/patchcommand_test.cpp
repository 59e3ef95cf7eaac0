// varnholt-cli patch: two items' changes as an installer patch, printed or written as a mod
// folder; an override item against the original in the game's archives.

#include "cli/clirunner.h"
#include "support/itembuilder.h"
#include "support/moddedgame.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string readText(const std::filesystem::path& file) {
    const Bytes bytes = readAll(file);
    return {bytes.begin(), bytes.end()};
}

// The expected script for a base priced 250 and an edited item priced 300, where 0x34 is the
// price's offset in the file. Two tests compare with it, once as printed output and once as the
// end of a mod's script.
constexpr const char* PricePatch = "COPY_EXISTING ~PRICED.ITM~ ~override~\n"
                                   "  WRITE_LONG 0x34 300 // Price 250 -> 300\n";

// Without --item the patch is named after the edited file, in capitals: priced.itm gives
// PRICED.ITM.
TEST(CliPatch, PrintsThePatchFromTheBaseToTheEditedItem) {
    TempDir dir;
    const std::string base = dir.write("base.itm", sword(0).bytes());
    const std::string edited = dir.write("priced.itm", sword(0).i32(0x34, 300).bytes());
    const CliRun run = runCli({"patch", base, edited}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, PricePatch);
    EXPECT_EQ(run.err, "");

    // The name given replaces the file's and is put in capitals too. Comparing up to the first
    // line break is enough, as the lines after it were checked above.
    const CliRun named = runCli({"patch", base, edited, "--item", "sw1h01.itm"}, dir.path());
    EXPECT_EQ(named.out.substr(0, named.out.find('\n')), "COPY_EXISTING ~SW1H01.ITM~ ~override~");

    // Two equal items are no error: the run ends with 0 and prints a script comment instead of an
    // empty output.
    const CliRun same = runCli({"patch", base, base}, dir.path());
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "// BASE.ITM: nothing to change\n");
}

TEST(CliPatch, WritesAModFolderAndNeverOverAnother) {
    TempDir dir;
    const std::string base = dir.write("base.itm", sword(0).bytes());
    const std::string edited = dir.write("priced.itm", sword(0).i32(0x34, 300).bytes());
    const auto mod = dir.path() / "pricier";
    // The last part of the --tp2 path serves as the mod's name: "pricier" turns up in the script's
    // file name, its backup folder and its BEGIN line. The changes below that heading are the same
    // text the command prints without --tp2.
    const CliRun run =
        runCli({"patch", base, edited, "--tp2", arg(mod), "--author", "Someone"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string script = readText(mod / "setup-pricier.tp2");
    EXPECT_EQ(script,
              std::string("BACKUP ~pricier/backup~\nAUTHOR ~Someone~\n\nBEGIN ~pricier~\n\n") +
                  PricePatch);

    // This run compares the base with itself, so its script could not equal the first one. Finding
    // the old text afterwards therefore shows that the refused run left the file as it was.
    const CliRun again = runCli({"patch", base, base, "--tp2", arg(mod)}, dir.path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("exists already"), std::string::npos) << again.err;
    EXPECT_EQ(readText(mod / "setup-pricier.tp2"), script);
}

TEST(CliPatch, RefusesAWrongCommandLine) {
    TempDir dir;
    const std::string base = dir.write("base.itm", sword(0).bytes());
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"patch", base}, "give the base item and the edited one"},
        {{"patch", base, base, "--original"}, "--original takes one item (NAME.ITM)"},
        {{"patch", base, base, "--tp2", "my mod"}, "letters, digits, _, - and # only"},
    };
    // A wrong command line ends with 2, while a run refused because of what is on the disk, such
    // as the existing folder above, ends with 1.
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args, dir.path());
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// The item is given by its name in the game, and --original makes the archived copy the base, so
// one argument is enough. The run gets a directory apart from the game's, which leaves --game to
// lead it there. The lines are looked for one at a time, so their order is not checked.
TEST(CliPatch, PatchesTheGamesOriginalIntoItsOverrideFile) {
    TempDir dir;
    TempDir home;
    writeModdedGame(dir.path());
    const CliRun run =
        runCli({"patch", "VHAXE01.ITM", "--original", "--game", arg(dir.path())}, home.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Weight 7 -> 12, ability 1's dice 8 -> 10 and a Damage effect added as its first.
    for (const char* line :
         {"COPY_EXISTING ~VHAXE01.ITM~ ~override~\n", "  WRITE_LONG 0x4c 12 // Weight 7 -> 12\n",
          "  LPF ADD_ITEM_EFFECT", "    INT_VAR header = 1 type = 1 insert_point = 0",
          "      dicesize = 10 // DiceSides 8 -> 10\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

} // namespace
} // namespace varnholt::test
