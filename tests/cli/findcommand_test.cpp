// varnholt-cli find: its lines, its exit codes, and what it says of items it cannot read.

#include "cli/clirunner.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include "game/restype.h"
#include "gamefolderwriter.h"
#include "mediawriters/tlkwriter.h"

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

using fixtures::BiffForm;
namespace restype = game::restype;

/// An item of a price whose identified name is string `name`.
std::vector<std::uint8_t> priced(std::int32_t price, std::int32_t name) {
    return ItemBuilder().i32(0x0C, name).i32(0x34, price).bytes();
}

/// A classic game: a sword in an archive, a ring in override, an item whose archive is missing
/// and a resource of the item type that is no item; a Windows-1252 dialog.tlk.
void writeGame(const std::filesystem::path& folder) {
    fixtures::GameFolderLayout layout;
    layout.archives = {
        {"data\\Items.bif",
         "data/Items.bif",
         BiffForm::Plain,
         0x0001,
         {{"SW1H01", restype::Itm, priced(1500, 1)},
          {"NOTITEM", restype::Itm, fixtures::bytesOf("not an item")}}},
        {"data\\Gone.bif",
         "data/Gone.bif",
         BiffForm::Plain,
         0x0001,
         {{"GONE01", restype::Itm, priced(5, 1)}}},
    };
    std::vector<writers::TlkString> strings(3);
    strings[1].text = "Long Sword";
    strings[2].text = "Ring of \xC9toile";
    layout.files = {{"override/RING01.itm", priced(30, 2)},
                    {"bgmain.exe", {}},
                    {"dialog.tlk", writers::writeTlk(strings)}};
    fixtures::writeGameFolder(folder, layout);
    std::filesystem::remove(folder / "data" / "Gone.bif");
}

class CliFind : public ::testing::Test {
protected:
    CliFind() { writeGame(dir.path()); }

    CliRun find(std::vector<std::string> query) {
        std::vector<std::string> arguments{"find", "--game", arg(dir.path())};
        arguments.insert(arguments.end(), query.begin(), query.end());
        return runCli(arguments, home.path());
    }

    TempDir dir;
    TempDir home;
};

const char* const Gone = "varnholt-cli: GONE01.ITM: data\\Gone.bif: not found in the game folder\n";

TEST_F(CliFind, PrintsEachItemThatMatchesWithItsNameAndWhereItLives) {
    const CliRun run = find({"Price>10"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "RING01.ITM\tRing of \xC3\x89toile\toverride\n"
                       "SW1H01.ITM\tLong Sword\tdata/Items.bif\n");
    // An item that cannot be read is named on standard error; it matches nothing.
    EXPECT_EQ(run.err, Gone);
}

#ifndef _WIN32
// The where column is the archive's name as queries read it ('/' for each '\\' of the key's
// name), escaped as paths are: a byte that is no part of a UTF-8 character as \xNN, spaces and
// UTF-8 characters as they are. (Windows names no file with such a byte.)
TEST(CliFindWhere, EscapesTheArchiveNameAsPathsAre) {
    TempDir dir;
    TempDir home;
    fixtures::GameFolderLayout layout;
    layout.archives = {{"data\\Caf\xE9 \xC3\x89p\xC3\xA9"
                        "e.bif",
                        "data/Caf\xE9 \xC3\x89p\xC3\xA9"
                        "e.bif",
                        BiffForm::Plain,
                        0x0001,
                        {{"SW1H01", restype::Itm, priced(1500, 1)}}}};
    std::vector<writers::TlkString> strings(2);
    strings[1].text = "Long Sword";
    layout.files = {{"bgmain.exe", {}}, {"dialog.tlk", writers::writeTlk(strings)}};
    fixtures::writeGameFolder(dir.path(), layout);
    const CliRun run = runCli({"find", "--game", arg(dir.path()), "Price>10"}, home.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "SW1H01.ITM\tLong Sword\tdata/Caf\\xE9 \xC3\x89p\xC3\xA9"
                       "e.bif\n");
    EXPECT_EQ(run.err, "");
}
#endif

TEST_F(CliFind, TakesAQueryOfSeveralArguments) {
    const CliRun run = find({"Price>10", "and", "name", "contains", "ring"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "RING01.ITM\tRing of \xC3\x89toile\toverride\n");
}

TEST_F(CliFind, EndsWith1WhenNothingMatches) {
    const CliRun run = find({"Price>100000 or not Price>=0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, Gone);
}

TEST_F(CliFind, RefusesAQueryItCannotReadWith2) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Prise>10"}, "column 1: no field \"Prise\" in the header"},
        {{}, "no query given"},
        {{"Price>10", "--lang", "../x"},
         "\"../x\" is not a language folder's name (such as en_US)"},
    };
    for (const auto& [query, error] : cases) {
        const CliRun run = find(query);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "varnholt-cli find: " + error +
                               "\nUsage: varnholt-cli find [--game DIR] [--lang LOCALE] QUERY\n");
    }
    // A refused query is refused before any game is looked for.
    const CliRun run = runCli({"find", "--game", arg(dir.path() / "none"), "Price>"}, home.path());
    EXPECT_EQ(run.exitCode, 2);
}

TEST_F(CliFind, SaysWhyAFolderIsNoGame) {
    const CliRun run =
        runCli({"find", "--game", arg(dir.path() / "data"), "Price>10"}, home.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "varnholt-cli: " + arg(dir.path() / "data") + ": the folder holds no chitin.key\n");
}

TEST_F(CliFind, HelpGivesTheLanguageWithExamples) {
    const CliRun run = runCli({"find", "--help"}, home.path());
    EXPECT_EQ(run.exitCode, 0);
    for (const char* text :
         {"Usage: varnholt-cli find [--game DIR] [--lang LOCALE] QUERY", "usable by: NAME",
          "varnholt-cli find 'effect.code=146 and effect.resource=SPWI103'",
          "varnholt-cli find 'Price>1000'", "varnholt-cli find 'InventoryIcon contains SW1H'",
          "Exit codes: 0 items match, 1 none does"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

} // namespace
} // namespace varnholt::test
