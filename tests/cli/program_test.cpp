#include "cli/clirunner.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

TEST(CliProgram, AnswersVersionAndHelp) {
    TempDir home;
    const CliRun version = runCli({"--version"}, home.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "varnholt-cli " VARNHOLT_VERSION "\n");

    const CliRun help = runCli({"--help"}, home.path());
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command :
         {"show", "set", "add-effect", "delete-effect", "copy-effect", "move-effect", "add-ability",
          "delete-ability", "move-ability", "games", "list", "extract", "string", "icon"})
        EXPECT_NE(help.out.find(std::string("varnholt-cli ") + command), std::string::npos)
            << command;

    struct Case {
        const char* command;
        const char* usage;
    };
    for (const Case& c :
         {Case{"show", "show FILE..."}, Case{"set", "set FILE FIELD=VALUE..."},
          Case{"games", "games"}, Case{"list", "list [--game DIR] [--type ITM]"},
          Case{"extract", "extract NAME.EXT -o FILE"}, Case{"string", "string STRREF"},
          Case{"icon", "icon (FILE.BAM | NAME"},
          Case{"add-effect", "add-effect FILE [--ability N] [--at K] FIELD=VALUE..."},
          Case{"delete-effect", "delete-effect FILE (--ability N | --equipped) K..."},
          Case{"copy-effect", "copy-effect FILE (--ability N | --equipped) K"},
          Case{"move-effect", "move-effect FILE (--ability N | --equipped) K --to J"},
          Case{"add-ability", "add-ability FILE [--at N] [--copy M [--with-effects]]"},
          Case{"delete-ability", "delete-ability FILE N"},
          Case{"move-ability", "move-ability FILE N --to M"}}) {
        SCOPED_TRACE(c.command);
        const CliRun run = runCli({c.command, "--help"}, home.path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind(std::string("Usage: varnholt-cli ") + c.usage, 0), 0u) << run.out;
    }

    // The structural edits tell their shared options and where the backups are kept.
    const CliRun edit = runCli({"move-ability", "--help"}, home.path());
    for (const char* text : {"--dry-run", "--no-backup", "--backup-dir DIR", "--drop-unowned",
                             "$XDG_DATA_HOME/varnholt/backups", "~/.local/share/varnholt/backups",
                             "%LOCALAPPDATA%\\varnholt\\backups", "the newest 20 are kept"})
        EXPECT_NE(edit.out.find(text), std::string::npos) << text;
}

TEST(CliProgram, RefusesAWrongCommandLineWithExitCode2) {
    TempDir home;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "Usage: varnholt-cli COMMAND"},
        {{"frobnicate"}, "varnholt-cli: unknown command frobnicate"},
        {{"--frobnicate"}, "varnholt-cli: unknown option --frobnicate"},
        {{"list", "--frob"}, "varnholt-cli list: unknown option --frob\nUsage: varnholt-cli list"},
        {{"list", "--game"}, "option --game needs a value"},
        {{"list", "--game", "a", "--game", "b"}, "option --game given twice"},
        {{"list", "--type", "XYZ"}, "unknown resource type \"XYZ\""},
        {{"show"}, "no item file named"},
        {{"extract", "SW1H01.ITM"}, "no output file given (-o FILE)"},
        {{"string", "-1"}, "unknown option -1"},
        {{"string", "4294967296"}, "is not a string number"},
        {{"string", "12", "--lang", "../en_US"}, "is not a language folder's name"},
        {{"string", "12", "--encoding", "latin-9"}, "unknown encoding \"latin-9\""},
        {{"icon", "X.BAM", "-o", "x.png", "--cycle", "x"}, "--cycle \"x\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = runCli(c.args, home.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace varnholt::test
