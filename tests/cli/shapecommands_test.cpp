// varnholt-cli's structural edits: adding, deleting, copying and moving effects and abilities,
// the file written anew in the standard layout, with a backup, or nothing written at all.

#include "cli/clirunner.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include "item/rewrite.h"

#include <gtest/gtest.h>

#include <utility>

namespace varnholt::test {
namespace {

/// An ability of `standard`: its DiceSides, which tells it apart, and its effects' opcodes.
struct AbilityOf {
    std::uint8_t diceSides;
    std::vector<std::int16_t> effects;
};

/// An item in the standard layout: the abilities behind the header (melee, told apart by their
/// DiceSides at +0x16), then the equipped effects and each ability's effects in turn (told
/// apart by their opcodes), with the counts and indices to match.
ItemBuilder standard(const std::vector<std::int16_t>& equipped,
                     const std::vector<AbilityOf>& abilities) {
    std::size_t effects = equipped.size();
    for (const AbilityOf& a : abilities)
        effects += a.effects.size();
    ItemBuilder item =
        ItemBuilder::withLayout(static_cast<int>(abilities.size()), static_cast<int>(effects));
    item.i16(0x6E, 0).i16(0x70, static_cast<std::int16_t>(equipped.size()));
    int block = 1;
    for (const std::int16_t code : equipped)
        item.i16(item.blockAt(block++), code);
    for (std::size_t n = 0; n < abilities.size(); ++n) {
        const std::int64_t at = 0x72 + 56 * static_cast<std::int64_t>(n);
        item.u8(at, 1)
            .u8(at + 0x16, abilities[n].diceSides)
            .i16(at + 0x1E, static_cast<std::int16_t>(abilities[n].effects.size()))
            .i16(at + 0x20, static_cast<std::int16_t>(block - 1));
        for (const std::int16_t code : abilities[n].effects)
            item.i16(item.blockAt(block++), code);
    }
    return item;
}

/// Two equipped effects (12, 13); ability 1 (DiceSides 10) with effect 141, ability 2
/// (DiceSides 20) with effects 7 and 8. Effects from 0xE2, 466 bytes.
ItemBuilder base() { return standard({12, 13}, {{10, {141}}, {20, {7, 8}}}); }

/// The backups' folder in the user's data folder that runCli gives the program.
std::filesystem::path defaultBackups(const TempDir& home) {
#ifdef _WIN32
    return home.path() / "AppData" / "Local" / "varnholt" / "backups";
#else
    return home.path() / ".local" / "share" / "varnholt" / "backups";
#endif
}

/// A path as the program prints one: '/' between its folders, on Windows too.
std::string printed(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::uint16_t word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::vector<std::string> withFile(const std::string& command, const std::string& file,
                                  std::vector<std::string> args) {
    args.insert(args.begin(), {command, file});
    return args;
}

TEST(CliShapeEdits, WriteTheItemInItsNewShape) {
    struct Case {
        std::string command;
        std::vector<std::string> args;
        std::string out; ///< after "FILE: ", before "; no backup kept"
        ItemBuilder after;
        /// A few literal 16-bit counts and indices of the new file, and its length.
        std::vector<std::pair<std::size_t, std::uint16_t>> words = {};
        std::size_t length = 0;
    };
    const Case cases[] = {
        {"add-effect",
         {"--ability", "1", "Opcode=99", "Param1=-2", "Resource=SPWI101"},
         "added effect 2 to ability[1] (2 effects in all)",
         standard({12, 13}, {{10, {141, 99}}, {20, {7, 8}}})
             .u8(0x172 + 0x02, 2)   // Target: pre-target; TimingMode 0: at once
             .u8(0x172 + 0x12, 100) // Probability1
             .i32(0x172 + 0x04, -2)
             .raw(0x172 + 0x14, "SPWI101"),
         {{0x72 + 0x1E, 2}, {0x72 + 0x20, 2}, {0xAA + 0x1E, 2}, {0xAA + 0x20, 4}},
         514},
        {"add-effect",
         {"--at", "1", "Opcode=5"},
         "added effect 1 to the equipped effects (3 effects in all)",
         standard({5, 12, 13}, {{10, {141}}, {20, {7, 8}}})
             .u8(0xE2 + 0x02, 1)    // Target: self
             .u8(0xE2 + 0x0C, 2)    // TimingMode: while equipped
             .u8(0xE2 + 0x12, 100), // Probability1
         {{0x70, 3}, {0x72 + 0x20, 3}, {0xAA + 0x20, 4}},
         514},
        {"delete-effect",
         {"--ability", "2", "1"},
         "deleted effect 1 of ability[2] (1 effect left)",
         standard({12, 13}, {{10, {141}}, {20, {8}}}),
         {{0xAA + 0x1E, 1}, {0xAA + 0x20, 3}},
         418},
        {"delete-effect",
         {"--equipped", "2", "1"},
         "deleted effects 2, 1 of the equipped effects (0 effects left)",
         standard({}, {{10, {141}}, {20, {7, 8}}}),
         {{0x70, 0}, {0x72 + 0x20, 0}, {0xAA + 0x20, 1}},
         370},
        {"copy-effect",
         {"--ability", "2", "2", "--to-equipped", "--at", "1"},
         "copied effect 2 of ability[2] as effect 1 of the equipped effects (3 effects in all)",
         standard({8, 12, 13}, {{10, {141}}, {20, {7, 8}}})},
        {"copy-effect",
         {"--equipped", "1"},
         "copied effect 1 of the equipped effects as effect 3 of the equipped effects (3 "
         "effects in all)",
         standard({12, 13, 12}, {{10, {141}}, {20, {7, 8}}})},
        {"move-effect",
         {"--ability", "2", "1", "--to", "2"},
         "moved effect 1 of ability[2] to position 2",
         standard({12, 13}, {{10, {141}}, {20, {8, 7}}})},
        {"add-ability",
         {"--copy", "2", "--with-effects"},
         "added ability 3, a copy of ability 2 with its 2 effects (3 abilities in all)",
         standard({12, 13}, {{10, {141}}, {20, {7, 8}}, {20, {7, 8}}}),
         {{0x68, 3}, {0x6A, 0x11A}, {0xE2 + 0x1E, 2}, {0xE2 + 0x20, 5}},
         618},
        {"add-ability",
         {"--copy", "1", "--at", "1"},
         "added ability 1, a copy of ability 1 without its effects (3 abilities in all)",
         standard({12, 13}, {{10, {}}, {10, {141}}, {20, {7, 8}}})},
        {"delete-ability",
         {"1"},
         "deleted ability 1 and its 1 effect (1 ability left)",
         standard({12, 13}, {{20, {7, 8}}}),
         {{0x68, 1}, {0x6A, 0xAA}, {0x72 + 0x20, 2}},
         362},
        {"move-ability",
         {"2", "--to", "1"},
         "moved ability 2 to position 1",
         standard({12, 13}, {{20, {7, 8}}, {10, {141}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        TempDir dir;
        const std::string file = dir.write("item.itm", base().bytes());
        std::vector<std::string> args = withFile(c.command, file, c.args);
        args.push_back("--no-backup");
        const CliRun run = runCli(args, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, file + ": " + c.out + "; no backup kept\n");
        const auto bytes = readAll(file);
        EXPECT_EQ(bytes, c.after.bytes());
        for (const auto& [at, value] : c.words)
            EXPECT_EQ(word(bytes, at), value) << "at 0x" << std::hex << at;
        if (c.length != 0) {
            EXPECT_EQ(bytes.size(), c.length);
        }
    }
}

TEST(CliShapeEdits, CopyAnEffectFromAnotherItemWhichStaysAsItWas) {
    TempDir dir;
    const std::string file = dir.write("item.itm", base().bytes());
    const ItemBuilder other = standard({50}, {{30, {60, 61}}});
    const std::string otherFile = dir.write("other.itm", other.bytes());
    const CliRun run = runCli({"copy-effect", file, "--ability", "1", "2", "--from", otherFile,
                               "--to-ability", "2", "--at", "2", "--no-backup"},
                              dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, file + ": copied effect 2 of ability[1] in " + otherFile +
                           " as effect 2 of ability[2] (3 effects in all); no backup kept\n");
    EXPECT_EQ(readAll(file), standard({12, 13}, {{10, {141}}, {20, {7, 61, 8}}}).bytes());
    EXPECT_EQ(readAll(otherFile), other.bytes());
}

TEST(CliShapeEdits, AddingAndDeletingGivesTheFileBack) {
    struct Case {
        std::vector<std::string> add;
        std::vector<std::string> remove;
    };
    const Case cases[] = {
        {{"add-effect", "--ability", "1", "--at", "1", "Opcode=33", "Duration=60"},
         {"delete-effect", "--ability", "1", "1"}},
        {{"add-effect", "Opcode=33"}, {"delete-effect", "--equipped", "3"}},
        {{"add-ability", "--at", "2"}, {"delete-ability", "2"}},
        {{"add-ability", "--copy", "2", "--with-effects"}, {"delete-ability", "3"}},
        {{"copy-effect", "--ability", "2", "2", "--to-ability", "1"},
         {"delete-effect", "--ability", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add.front() + " " + c.add.at(1));
        TempDir dir;
        const std::string file = dir.write("item.itm", base().bytes());
        for (std::vector<std::string> args : {c.add, c.remove}) {
            args.insert(args.begin() + 1, file);
            args.push_back("--no-backup");
            const CliRun run = runCli(args, dir.path());
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
        EXPECT_EQ(readAll(file), base().bytes());
    }
}

TEST(CliShapeEdits, RefuseAndLeaveTheFileAsItWas) {
    struct Case {
        std::string command;
        std::vector<std::string> args;
        std::string err; ///< after "varnholt-cli: FILE: "
    };
    const Case cases[] = {
        // An owner or a position the item does not have.
        {"delete-effect",
         {"--ability", "3", "1"},
         "the item has no ability[3] (it has 2 abilities)"},
        {"add-effect",
         {"--ability", "3", "Opcode=1"},
         "the item has no ability[3] (it has 2 abilities)"},
        {"delete-effect", {"--equipped", "5"}, "no effect 5: there are 2 equipped effects"},
        {"delete-effect", {"--equipped", "1", "1"}, "effect 1 is named twice"},
        {"move-effect",
         {"--ability", "1", "1", "--to", "3"},
         "no effect 3: ability[1] has 1 effect"},
        {"add-effect",
         {"--at", "4", "Opcode=1"},
         "there are 2 equipped effects: a new one goes at a position from 1 to 3"},
        {"copy-effect", {"--ability", "1", "2"}, "no effect 2: ability[1] has 1 effect"},
        {"copy-effect", {"--equipped", "3"}, "no effect 3: there are 2 equipped effects"},
        {"copy-effect",
         {"--ability", "4", "1", "--to-equipped"},
         "the item has no ability[4] (it has 2 abilities)"},
        {"copy-effect",
         {"--equipped", "1", "--to-ability", "3"},
         "the item has no ability[3] (it has 2 abilities)"},
        {"add-ability", {"--copy", "3"}, "the item has no ability[3] (it has 2 abilities)"},
        {"add-ability",
         {"--at", "4"},
         "the item has 2 abilities: a new one goes at a position from 1 to 3"},
        {"delete-ability", {"3"}, "the item has no ability[3] (it has 2 abilities)"},
        {"move-ability", {"1", "--to", "3"}, "the item has no ability[3] (it has 2 abilities)"},
        // A value refused.
        {"add-effect",
         {"Probability1=300"},
         "Probability1: \"300\" must be a number from 0 to 255"},
        {"add-effect", {"Opcode=1", "Colour=3"}, "no field \"Colour\" in an effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        TempDir dir;
        const std::string file = dir.write("item.itm", base().bytes());
        const CliRun run = runCli(withFile(c.command, file, c.args), dir.path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "varnholt-cli: " + file + ": " + c.err + "\n");
        EXPECT_EQ(readAll(file), base().bytes());
        EXPECT_FALSE(std::filesystem::exists(defaultBackups(dir)));
    }
}

TEST(CliShapeEdits, RefuseFilesWhoseShapeCannotBeRewritten) {
    ItemBuilder otherLayout = base();
    otherLayout.raw(0, "ITM V1.1");
    ItemBuilder pastTheEnd = base();
    pastTheEnd.resize(0x1B0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string err; ///< after "varnholt-cli: FILE: "
    };
    const Case cases[] = {
        {"another layout", otherLayout.bytes(),
         "an item of another game's layout (ITM V1.1): its effects and abilities are not added "
         "or removed here"},
        {"an effect past the end", pastTheEnd.bytes(),
         "ability[2].effect[2]: reaches past the end of the 432-byte file (0x1A2 to 0x1D2); the "
         "item's shape is changed only once that is mended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.write("item.itm", c.bytes);
        const CliRun run = runCli({"add-ability", file}, dir.path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "varnholt-cli: " + file + ": " + c.err + "\n");
        EXPECT_EQ(readAll(file), c.bytes);
    }
    TempDir dir;
    const CliRun missing = runCli({"add-ability", dir.file("missing.itm")}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "varnholt-cli: " + dir.file("missing.itm") + ": no such file\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.itm"));
}

/// One equipped effect (opcode 12) at 0x7E: the 12 bytes from 0x72 belong to nothing.
ItemBuilder withUnownedBytes() {
    ItemBuilder item(0x7E);
    item.i32(0x64, 0x7E + 48).i32(0x6A, 0x7E).i16(0x70, 1).raw(0x72, "unowned data").i16(0x7E, 12);
    return item.resize(0x7E + 48);
}

TEST(CliShapeEdits, LeaveOutUnownedBytesOnlyWhenAskedTo) {
    TempDir dir;
    const std::string file = dir.write("item.itm", withUnownedBytes().bytes());
    const CliRun refused = runCli({"copy-effect", file, "--equipped", "1"}, dir.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "varnholt-cli: " + file +
                  ": bytes that no structure owns would be left out: 12 bytes between the header "
                  "and the equipped effects (0x72 to 0x7E); nothing was written (--drop-unowned "
                  "leaves them out)\n");
    EXPECT_EQ(readAll(file), withUnownedBytes().bytes());

    const CliRun run = runCli(
        {"copy-effect", file, "--equipped", "1", "--drop-unowned", "--no-backup"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              file + ": copied effect 1 of the equipped effects as effect 2 of the equipped "
                     "effects (2 effects in all), without 12 bytes between the header and the "
                     "equipped effects (0x72 to 0x7E); no backup kept\n");
    EXPECT_EQ(readAll(file), standard({12, 12}, {}).bytes());
}

TEST(CliShapeEdits, DryRunSaysWhatWouldBeWrittenAndWritesNothing) {
    TempDir dir;
    const std::string file = dir.write("item.itm", base().bytes());
    const CliRun run =
        runCli({"add-effect", file, "--ability", "1", "Opcode=99", "--dry-run"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, file + ": would add effect 2 to ability[1] (2 effects in all); 514 bytes "
                              "would be written in place of 466; nothing was written\n");
    EXPECT_EQ(readAll(file), base().bytes());
    EXPECT_FALSE(std::filesystem::exists(defaultBackups(dir)));

    // A dry run is refused where the edit would be.
    const CliRun refused = runCli({"delete-ability", file, "3", "--dry-run"}, dir.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
}

TEST(CliShapeEdits, KeepABackupOfTheFileAsItWas) {
    TempDir dir;
    const std::string file = dir.write("item.itm", base().bytes());

    // In the user's data folder unless told otherwise.
    const CliRun first = runCli({"delete-ability", file, "2"}, dir.path());
    EXPECT_EQ(first.exitCode, 0) << first.err;
    const auto backups = item::listBackups(defaultBackups(dir), file);
    ASSERT_EQ(backups.size(), 1u);
    const std::filesystem::path copy = backups.front().file;
    EXPECT_EQ(first.out, file + ": deleted ability 2 and its 2 effects (1 ability left); backup: " +
                             printed(copy) + "\n");
    EXPECT_EQ(copy.parent_path().parent_path(), defaultBackups(dir));
    EXPECT_EQ(copy.parent_path().filename().string().rfind("item.itm-", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(copy.parent_path() / "origin.txt"));
    EXPECT_EQ(readAll(copy), base().bytes());
    const auto afterFirst = standard({12, 13}, {{10, {141}}}).bytes();
    EXPECT_EQ(readAll(file), afterFirst);

    // In the folder given.
    const std::filesystem::path scratch = dir.path() / "scratch";
    const CliRun second =
        runCli({"delete-ability", file, "1", "--backup-dir", arg(scratch)}, dir.path());
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const auto given = item::listBackups(scratch, file);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(second.out, file +
                              ": deleted ability 1 and its 1 effect (0 abilities left); "
                              "backup: " +
                              printed(given.front().file) + "\n");
    EXPECT_EQ(readAll(given.front().file), afterFirst);
    EXPECT_EQ(item::listBackups(defaultBackups(dir), file).size(), 1u);

    // None when told so.
    const CliRun third = runCli({"add-ability", file, "--no-backup"}, dir.path());
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(item::listBackups(defaultBackups(dir), file).size(), 1u);
    EXPECT_EQ(item::listBackups(scratch, file).size(), 1u);
}

// Without a data folder no backup can be kept where the user would look for it: the edit is
// refused rather than made without one.
TEST(CliShapeEdits, AskForABackupFolderWhenNoDataFolderIsKnown) {
    TempDir dir;
    const std::string file = dir.write("item.itm", base().bytes());
    const std::vector<std::string> noFolders = {"HOME", "XDG_DATA_HOME", "USERPROFILE",
                                                "LOCALAPPDATA"};
    const CliRun refused = runCli({"delete-ability", file, "1"}, dir.path(), noFolders);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "varnholt-cli: " + file +
                               ": no folder for backups is known (the user's data folder is not "
                               "set); nothing was written (--backup-dir DIR or --no-backup)\n");
    EXPECT_EQ(readAll(file), base().bytes());

    const CliRun run = runCli({"delete-ability", file, "1", "--no-backup"}, dir.path(), noFolders);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readAll(file), standard({12, 13}, {{20, {7, 8}}}).bytes());
}

TEST(CliShapeEdits, RefuseAWrongCommandLineWithExitCode2) {
    struct Case {
        std::vector<std::string> args; ///< FILE goes after the first
        const char* message;
    };
    const Case cases[] = {
        {{"delete-effect", "1"}, "name the effects' owner: --ability N or --equipped"},
        {{"delete-effect", "--ability", "1", "--equipped", "1"},
         "--ability and --equipped exclude each other"},
        {{"delete-effect", "--equipped", "0"}, "effect \"0\" is not a position (a number from 1)"},
        {{"delete-effect", "--equipped"}, "no effect position given"},
        {{"add-effect", "--ability", "x", "Opcode=1"},
         "--ability \"x\" is not a position (a number from 1)"},
        {{"add-effect"}, "no FIELD=VALUE given"},
        {{"add-effect", "Opcode"}, "\"Opcode\" is not FIELD=VALUE"},
        {{"add-effect", "--no-backup", "--backup-dir", "b", "Opcode=1"},
         "--no-backup and --backup-dir exclude each other"},
        {{"copy-effect", "--equipped", "1", "--to-ability", "1", "--to-equipped"},
         "--to-ability and --to-equipped exclude each other"},
        {{"copy-effect", "--equipped", "1", "2"}, "unexpected \"2\""},
        {{"move-effect", "--equipped", "1"}, "no --to position given"},
        {{"add-ability", "--with-effects"}, "--with-effects goes with --copy M"},
        {{"add-ability", "--copy", "-1"}, "--copy \"-1\" is not a position (a number from 1)"},
        {{"delete-ability"}, "no ability position given"},
        {{"move-ability", "1", "--to", "1", "--frob"}, "unknown option --frob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        const std::string file = dir.write("item.itm", base().bytes());
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, file);
        const CliRun run = runCli(args, dir.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(
            run.err.rfind("varnholt-cli " + c.args.front() + ": " + c.message + "\nUsage: ", 0), 0u)
            << run.err;
        EXPECT_EQ(readAll(file), base().bytes());
    }
    TempDir dir;
    const CliRun none = runCli({"delete-ability"}, dir.path());
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("no item file named"), std::string::npos) << none.err;
}

} // namespace
} // namespace varnholt::test
