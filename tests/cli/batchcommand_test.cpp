// The editing commands over the game's items a query keeps (--where): what --dry-run and
// --patch print, the batch written and put back with restore-batch, and the command lines
// refused.

#include "cli/clirunner.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include "base/nocasepath.h"
#include "game/restype.h"
#include "gamefolderwriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace varnholt::test {
namespace {

std::vector<std::uint8_t> priced(ItemBuilder builder, std::int32_t price) {
    return builder.i32(0x34, price).bytes();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// A game of a ring (price 100) and a sword (250) in override and an axe (300) only in its
/// archive.
class CliBatch : public ::testing::Test {
protected:
    CliBatch() {
        fixtures::GameFolderLayout layout;
        layout.archives = {{"data\\Items.bif",
                            "data/Items.bif",
                            fixtures::BiffForm::Plain,
                            0x0001,
                            {{"AXE01", game::restype::Itm, axe}}}};
        layout.files = {{"override/RING01.itm", ring}, {"override/SWORD01.itm", sword}};
        fixtures::writeGameFolder(dir.path(), layout);
    }

    CliRun run(const std::string& command, std::vector<std::string> rest) {
        std::vector<std::string> arguments{command, "--game", arg(dir.path())};
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        return runCli(arguments, home.path());
    }

    std::vector<std::uint8_t> file(const std::string& name) const {
        return readAll(dir.path() / "override" / name);
    }
    /// The user's data folder the program is given.
    std::filesystem::path dataFolder() const {
#ifdef _WIN32
        return home.path() / "AppData" / "Local";
#else
        return home.path() / ".local" / "share";
#endif
    }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(dir.path() / "override" / name);
    }
    void unchanged() const {
        EXPECT_EQ(file("RING01.itm"), ring);
        EXPECT_EQ(file("SWORD01.itm"), sword);
        EXPECT_FALSE(exists("AXE01.ITM"));
    }

    const std::vector<std::uint8_t> ring = priced(ItemBuilder::fourEquippedEffects(), 100);
    const std::vector<std::uint8_t> sword = priced(test::sword(2), 250);
    const std::vector<std::uint8_t> axe = priced(ItemBuilder::withLayout(0, 0), 300);
    TempDir dir;
    TempDir home;
};

TEST_F(CliBatch, DryRunListsEachItemsChangesAndWritesNothing) {
    const CliRun dry = run("set", {"--where", "Price>150", "--dry-run", "Price=275"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out, "AXE01.ITM: would be copied from data/Items.bif into override\n"
                       "AXE01.ITM: Price: 300 -> 275\n"
                       "SWORD01.ITM: Price: 250 -> 275\n"
                       "2 items would change; nothing was written\n");
    EXPECT_EQ(dry.err, "");
    unchanged();
}

TEST_F(CliBatch, TakesTheNamesOfAnEffectsParameterValues) {
    const CliRun dry = run("set", {"--where", "Price<150", "--dry-run", "effect[1].Opcode=12",
                                   "effect[1].Param2=cold|set-to-value"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out, "RING01.ITM: effect[1].Opcode: 1 (Attacks per round bonus) -> 12 (Damage)\n"
                       "RING01.ITM: effect[1].Param2: 0 -> 131073\n"
                       "1 item would change; nothing was written\n");
    const CliRun wrong = run("set", {"--where", "Price<150", "--dry-run", "effect[1].Opcode=12",
                                     "effect[1].Param2=lukewarm"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err, "varnholt-cli: RING01.ITM: effect[1].Param2 (damage type of HP damage): "
                         "\"lukewarm\" is not a value of the damage type; it takes a number or "
                         "crushing, acid, cold, electricity, fire, piercing, poison, magic, "
                         "missile, slashing, magic fire, magic cold, stunning; or normal, set to "
                         "value, set to percentage, reduce by percentage\n"
                         "varnholt-cli: 1 item refuses the edit (of 1 that match); nothing was "
                         "written (a narrower query leaves them out)\n");
    unchanged();
}

TEST_F(CliBatch, WritesTheBatchListsItAndRestoreBatchPutsItBack) {
    const CliRun set = run("set", {"--where", "Price>50", "Price=250"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const std::vector<std::string> lines = linesOf(set.out);
    ASSERT_EQ(lines.size(), 4u) << set.out;
    EXPECT_EQ(lines[0], "AXE01.ITM: copied from data/Items.bif into override");
    EXPECT_EQ(lines[1], "AXE01.ITM: Price: 300 -> 250");
    EXPECT_EQ(lines[2], "RING01.ITM: Price: 100 -> 250");
    // batch ID: ...; the id is the time it was made.
    const std::string id = lines[3].substr(6, lines[3].find(':') - 6);
    EXPECT_EQ(lines[3], "batch " + id +
                            ": 2 items written (1 copied into override first), 1 item is as "
                            "the edit would leave it; backups: " +
                            printed(dataFolder() / "varnholt" / "backups" / "batches" / id) +
                            "; varnholt-cli restore-batch " + id + " puts them back");
    EXPECT_EQ(file("RING01.itm"), priced(ItemBuilder::fourEquippedEffects(), 250));
    EXPECT_EQ(file("AXE01.ITM"), priced(ItemBuilder::withLayout(0, 0), 250));

    const CliRun listed = runCli({"batches"}, home.path());
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_TRUE(listed.out.starts_with(id + "\t")) << listed.out;
    EXPECT_TRUE(listed.out.find("\t2 files\tkept\tvarnholt-cli set --game ") != std::string::npos)
        << listed.out;
    // The command as a shell takes it again.
    EXPECT_TRUE(listed.out.ends_with(" --where 'Price>50' Price=250\n")) << listed.out;

    const CliRun restored = runCli({"restore-batch", id}, home.path());
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(restored.out, "batch " + id + ": 2 files put back\n");
    unchanged();
    const CliRun again = runCli({"restore-batch", id}, home.path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "varnholt-cli: batch " + id + ": the batch was put back already\n");
}

TEST_F(CliBatch, RestoreBatchNamesAFileChangedSinceAndRestoresNothing) {
    const CliRun set =
        run("set", {"--where", "Price>150", "--backup-dir", arg(home.path() / "b"), "Price=999"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const std::string last = linesOf(set.out).back();
    const std::string id = last.substr(6, last.find(':') - 6);
    writeAll(dir.path() / "override" / "SWORD01.itm", priced(test::sword(2), 1));

    const CliRun restored =
        runCli({"restore-batch", "--backup-dir", arg(home.path() / "b"), id}, home.path());
    EXPECT_EQ(restored.exitCode, 1);
    // The file is named by its whole path as the system writes it.
    EXPECT_EQ(restored.err, "varnholt-cli: batch " + id + ": " +
                                game::utf8Path(dir.path() / "override" / "SWORD01.itm") +
                                " was changed since the batch wrote it; nothing was restored\n");
    EXPECT_EQ(file("AXE01.ITM"), priced(ItemBuilder::withLayout(0, 0), 999));
}

TEST_F(CliBatch, RefusesTheWholeBatchWhenAnItemRefuses) {
    const CliRun set = run("set", {"--where", "Price>50", "ability[1].DiceSides=8"});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(set.out, "");
    const std::vector<std::string> errors = linesOf(set.err);
    ASSERT_EQ(errors.size(), 3u) << set.err;
    EXPECT_TRUE(errors[0].starts_with("varnholt-cli: AXE01.ITM: ")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with("varnholt-cli: RING01.ITM: ")) << errors[1];
    EXPECT_EQ(errors[2], "varnholt-cli: 2 items refuse the edit (of 3 that match); nothing was "
                         "written (a narrower query leaves them out)");
    unchanged();
}

TEST_F(CliBatch, PatchOpensEachItemThatChangesOnceAndWritesNothing) {
    const CliRun patch =
        run("add-effect", {"--where", "Price>50", "--patch", "Opcode=12", "Param1=3"});
    EXPECT_EQ(patch.exitCode, 0) << patch.err;
    std::vector<std::string> opened;
    for (const std::string& line : linesOf(patch.out))
        if (line.starts_with("COPY_EXISTING"))
            opened.push_back(line);
    EXPECT_EQ(opened, (std::vector<std::string>{"COPY_EXISTING ~AXE01.ITM~ ~override~",
                                                "COPY_EXISTING ~RING01.ITM~ ~override~",
                                                "COPY_EXISTING ~SWORD01.ITM~ ~override~"}));
    unchanged();
}

TEST_F(CliBatch, RefusesCommandLinesThatMixABatchWithOneFile) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"set", "RING01.ITM", "--dry-run", "Price=1"}, "--dry-run goes with --where QUERY"},
        {{"set", "RING01.ITM", "--game", "G", "Price=1"}, "--game goes with --where QUERY"},
        {{"add-effect", "RING01.ITM", "--patch", "Opcode=1"}, "--patch goes with --where QUERY"},
        {{"set", "--where", "Price>50", "Cost=5"},
         "\"Cost\" is a field of the editor's panels; with --where, name each field by its "
         "address"},
        {{"delete-effect", "--where", "Price>50", "--no-backup", "--equipped", "1"},
         "a batch always keeps its backups: --no-backup goes with one FILE"},
        {{"set", "--where", "Price>50", "--dry-run", "--patch", "Price=1"},
         "--dry-run and --patch exclude each other: --patch writes no item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const CliRun refused = runCli(c.arguments, home.path());
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(
            refused.err.starts_with("varnholt-cli " + c.arguments[0] + ": " + c.error + "\n"))
            << refused.err;
    }
    unchanged();
}

} // namespace
} // namespace varnholt::test
