#include "cli/clirunner.h"
#include "support/registrytool.h"
#include "support/tempdir.h"

#include "game/restype.h"
#include "gamefolderwriter.h"
#include "mediawriters/bamv1writer.h"
#include "mediawriters/tlkwriter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace varnholt::test {
namespace {

using fixtures::BiffForm;
using fixtures::bytesOf;
namespace restype = game::restype;

/// A string table of these texts, as stored.
std::vector<std::uint8_t> strings(const std::vector<std::string>& texts) {
    std::vector<writers::TlkString> table;
    for (const std::string& text : texts) {
        writers::TlkString entry;
        entry.text = text;
        table.push_back(entry);
    }
    return writers::writeTlk(table);
}

// A 3x2 picture: red, half-transparent blue (the palette's fourth byte 128), and the
// transparent green.
std::vector<std::uint8_t> icon() {
    writers::BamV1Picture picture;
    picture.palette = {{0, 255, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 128}};
    picture.rleIndex = 0;
    picture.frames = {{3, 2, 1, 1, {1, 2, 0, 2, 1, 0}, true}};
    picture.cycles = {{0}};
    return writers::writeBamV1(picture);
}

/// A classic game (Baldur's Gate II): an archive in blocks holding an item, the icon and a
/// resource whose name cannot be a file name; an item in override; a Windows-1252 dialog.tlk.
fixtures::GameFolderLayout classicGame() {
    fixtures::GameFolderLayout layout;
    layout.archives = {{"data\\Items.bif",
                        "data/Items.bif",
                        BiffForm::Blocks,
                        0x0001,
                        {{"SW1H01", restype::Itm, bytesOf("sword bytes\x01\xFF")},
                         {"A/B", restype::Itm, bytesOf("unsafe")},
                         {"ISW1H01", restype::Bam, icon()}}}};
    layout.files = {{"override/RING01.itm", bytesOf("ring")},
                    {"bgmain.exe", {}},
                    {"dialog.tlk", strings({"\xC9p\xE9"
                                            "e",
                                            "Long Sword"})}};
    return layout;
}

/// An Enhanced Edition with string tables in two languages.
fixtures::GameFolderLayout enhancedGame() {
    fixtures::GameFolderLayout layout;
    layout.archives = {{"data\\Items.bif", "data/Items.bif", BiffForm::Plain, 0x0001, {}}};
    layout.files = {{"movies/x", {}},
                    {"Baldur.exe", {}},
                    {"lang/en_US/dialog.tlk", strings({"\xC3\x89p\xC3\xA9"
                                                       "e"})},
                    {"lang/de_DE/dialog.tlk", strings({"Schwert"})}};
    return layout;
}

std::vector<std::uint8_t> bytesOfText(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(CliGames, FindsTheGamesOfTheSystemAndUsesTheFirstWithoutGame) {
    TempDir home;
    const auto folder = home.path() / "GOG Games" / "Sample" / "game";
    fixtures::writeGameFolder(folder, classicGame());

    const CliRun games = runCli({"games"}, home.path());
    EXPECT_EQ(games.exitCode, 0) << games.err;
    EXPECT_EQ(games.out, "bg2\tBaldur's Gate II: Shadows of Amn\tGOG\t" +
                             printed(std::filesystem::weakly_canonical(folder)) + "\n");

    const CliRun list = runCli({"list"}, home.path());
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("SW1H01.ITM\tbiff\tdata\\x5CItems.bif\n"), std::string::npos)
        << list.out;

    TempDir empty;
    const CliRun none = runCli({"games"}, empty.path());
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "varnholt-cli: no game found on this system\n");
    const CliRun noGame = runCli({"string", "0"}, empty.path());
    EXPECT_EQ(noGame.exitCode, 1);
    EXPECT_EQ(noGame.err, "varnholt-cli: no game found on this system; name one with --game DIR\n");
}

#ifndef _WIN32
// Windows allows none of these characters in a file name but the UTF-8 ones.
TEST(CliGames, PrintsEachPathAsOneFieldOfOneLine) {
    struct Case {
        std::string folder;  // the name of the game's folder
        std::string printed; // as games and list print it
    };
    const Case cases[] = {
        {"tab\there", "tab\\x09here"},
        {"line\nbreak", "line\\x0Abreak"},
        {"carriage\rreturn", "carriage\\x0Dreturn"},
        {"back\\x41slash", "back\\x5Cx41slash"},
        {"caf\xE9", "caf\\xE9"},
        {"cut \xC3", "cut \\xC3"},
        {"\x7F"
         "del",
         "\\x7Fdel"},
        {"Épée et bouclier", "Épée et bouclier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        TempDir home;
        fixtures::writeGameFolder(home.path() / "GOG Games" / c.folder, classicGame());
        const std::string folder =
            arg(std::filesystem::weakly_canonical(home.path())) + "/GOG Games/" + c.printed;

        const CliRun games = runCli({"games"}, home.path());
        EXPECT_EQ(games.exitCode, 0) << games.err;
        EXPECT_EQ(games.out, "bg2\tBaldur's Gate II: Shadows of Amn\tGOG\t" + folder + "\n");

        const CliRun list = runCli({"list"}, home.path());
        EXPECT_EQ(list.exitCode, 0) << list.err;
        EXPECT_NE(list.out.find("\nRING01.ITM\toverride\t" + folder + "/override/RING01.itm\n"),
                  std::string::npos)
            << list.out;
    }
}
#endif

#ifdef _WIN32
// The game's folder as its installer records it in the real registry (HKEY_LOCAL_MACHINE, the
// 32-bit view the game writes to), under a user's folder with letters outside the ANSI code
// page: varnholt-cli finds it there and names it as it is. The key is written with reg.exe, as
// a user or an installer would, and only in the throwaway Wine prefix the tests run in.
TEST(CliGames, FindsTheGameTheRegistryNames) {
    if (const std::string why = whyNoRegistryWrites(); !why.empty()) {
        if (std::getenv("VARNHOLT_TEST_WINEPREFIX"))
            FAIL() << why;
        GTEST_SKIP() << why;
    }
    ASSERT_FALSE(gameKeyExists()) << "the game's key exists already";

    TempDir home;
    const std::filesystem::path folder =
        home.path() / std::filesystem::path(u8"\u0141ukasz") / "Games" / "Baldur's Gate II";
    fixtures::writeGameFolder(folder, classicGame());
    ASSERT_EQ(addGameKey(QString::fromStdU16String(folder.u16string())), 0);
    // Found with no other game on the system: the home folder of the run is empty.
    TempDir empty;
    const CliRun games = runCli({"games"}, empty.path());
    EXPECT_EQ(deleteGameKey(), 0);

    EXPECT_EQ(games.exitCode, 0) << games.err;
    EXPECT_EQ(games.out, "bg2\tBaldur's Gate II: Shadows of Amn\tregistry\t" +
                             printed(std::filesystem::weakly_canonical(folder)) + "\n");
}
#endif

TEST(CliList, ListsEveryResourceOfATypeWithWhereItLives) {
    TempDir dir;
    const auto game = dir.path() / "game";
    fixtures::writeGameFolder(game, classicGame());
    const CliRun items = runCli({"list", "--game", arg(game)}, dir.path());
    EXPECT_EQ(items.exitCode, 0) << items.err;
    EXPECT_EQ(items.out, "A/B.ITM\tbiff\tdata\\x5CItems.bif\tunsafe name\n"
                         "RING01.ITM\toverride\t" +
                             printed(game / "override" / "RING01.itm") +
                             "\n"
                             "SW1H01.ITM\tbiff\tdata\\x5CItems.bif\n");
    const CliRun icons = runCli({"list", "--game=" + arg(game), "--type", "bam"}, dir.path());
    EXPECT_EQ(icons.out, "ISW1H01.BAM\tbiff\tdata\\x5CItems.bif\n");

    const CliRun notGame = runCli({"list", "--game", arg(dir.path())}, dir.path());
    EXPECT_EQ(notGame.exitCode, 1);
    EXPECT_EQ(notGame.err,
              "varnholt-cli: " + arg(dir.path()) + ": the folder holds no chitin.key\n");
}

// The archive's name as the key gives it, escaped as paths are: the backslash and each byte
// that is no part of a UTF-8 character as \xNN, spaces and UTF-8 characters as they are; so
// names that differ print differently, whatever their bytes.
TEST(CliList, EscapesTheArchiveNamesAsPathsAre) {
    TempDir dir;
    const auto game = dir.path() / "game";
    fixtures::GameFolderLayout layout;
    const auto archive = [](const char* keyName, const char* diskName, const char* item) {
        return fixtures::GameArchiveLayout{
            keyName, diskName, BiffForm::Plain, 0x0001, {{item, restype::Itm, bytesOf("x")}}};
    };
    layout.archives = {archive("data\\Caf\xE9.bif", "data/1.bif", "A1"),
                       archive("data\\x5CCaf\\xE9.bif", "data/2.bif", "A2"),
                       archive("data/Caf\xC3\xA9 Items.bif", "data/3.bif", "A3"),
                       archive("data\t\x7F.bif", "data/4.bif", "A4")};
    layout.files = {{"bgmain.exe", {}}};
    fixtures::writeGameFolder(game, layout);
    const CliRun items = runCli({"list", "--game", arg(game)}, dir.path());
    EXPECT_EQ(items.exitCode, 0) << items.err;
    EXPECT_EQ(items.out, "A1.ITM\tbiff\tdata\\x5CCaf\\xE9.bif\n"
                         "A2.ITM\tbiff\tdata\\x5Cx5CCaf\\x5CxE9.bif\n"
                         "A3.ITM\tbiff\tdata/Caf\xC3\xA9 Items.bif\n"
                         "A4.ITM\tbiff\tdata\\x09\\x7F.bif\n");
}

TEST(CliExtract, WritesTheBytesExactlyAndNeverOverwrites) {
    TempDir dir;
    const auto game = dir.path() / "game";
    fixtures::writeGameFolder(game, classicGame());
    const auto run = [&](const std::string& name, const std::string& out) {
        return runCli({"extract", name, "--game", arg(game), "-o", dir.file(out)}, dir.path());
    };

    const CliRun sword = run("sw1h01.itm", "sword.itm");
    EXPECT_EQ(sword.exitCode, 0) << sword.err;
    EXPECT_EQ(sword.out, "");
    EXPECT_EQ(readAll(dir.file("sword.itm")), bytesOfText("sword bytes\x01\xFF"));

    // A name that cannot be a file name is extracted under the name the user gives.
    const CliRun unsafe = run("A/B.ITM", "ab.itm");
    EXPECT_EQ(unsafe.exitCode, 0) << unsafe.err;
    EXPECT_EQ(readAll(dir.file("ab.itm")), bytesOfText("unsafe"));

    const CliRun again = run("RING01.ITM", "sword.itm");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "varnholt-cli: " + dir.file("sword.itm") +
                             ": the file exists already; it is not overwritten\n");
    EXPECT_EQ(readAll(dir.file("sword.itm")), bytesOfText("sword bytes\x01\xFF"));

    const CliRun missing = run("NOPE.ITM", "nope.itm");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "varnholt-cli: NOPE.ITM: the game has no such resource\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nope.itm"));
}

TEST(CliString, PrintsTheTextInTheGamesEncodingAsUtf8) {
    TempDir dir;
    const auto classic = dir.path() / "classic";
    const auto enhanced = dir.path() / "enhanced";
    fixtures::writeGameFolder(classic, classicGame());
    fixtures::writeGameFolder(enhanced, enhancedGame());
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"0", "--game", arg(classic)},
         0,
         "\xC3\x89p\xC3\xA9"
         "e\n",
         ""},
        {{"1", "--game", arg(classic)}, 0, "Long Sword\n", ""},
        {{"0", "--game", arg(classic), "--encoding", "windows-1251"},
         0,
         "\xD0\x99p\xD0\xB9"
         "e\n",
         ""},
        {{"0", "--game", arg(enhanced)},
         0,
         "\xC3\x89p\xC3\xA9"
         "e\n",
         ""},
        {{"0", "--game", arg(enhanced), "--lang", "de_DE"}, 0, "Schwert\n", ""},
        {{"2", "--game", arg(classic)},
         1,
         "",
         "varnholt-cli: string 2 is not in " + arg(classic / "dialog.tlk") +
             " (it holds 2 strings)\n"},
        {{"0", "--game", arg(classic), "--lang", "cs_CZ"},
         0,
         "\xC3\x89p\xC3\xA9"
         "e\n",
         ""},
        // The multi-byte code pages of the Asian releases are not decoded: refused, never
        // printed as Windows-1252; --encoding still reads the table as the user chooses.
        {{"0", "--game", arg(classic), "--lang", "ja_JP"},
         1,
         "",
         "varnholt-cli: the strings of a classic game in ja_JP are in code page 932, which this "
         "program does not decode\n"},
        {{"0", "--game", arg(classic), "--lang", "zh_CN"},
         1,
         "",
         "varnholt-cli: the strings of a classic game in zh_CN are in code page 936, which this "
         "program does not decode\n"},
        {{"0", "--game", arg(classic), "--lang", "ko_KR"},
         1,
         "",
         "varnholt-cli: the strings of a classic game in ko_KR are in code page 949, which this "
         "program does not decode\n"},
        {{"0", "--game", arg(classic), "--lang", "zh_TW"},
         1,
         "",
         "varnholt-cli: the strings of a classic game in zh_TW are in code page 950, which this "
         "program does not decode\n"},
        {{"0", "--game", arg(classic), "--lang", "xx_YY"},
         1,
         "",
         "varnholt-cli: the code page of a classic game's strings in xx_YY is not known\n"},
        {{"1", "--game", arg(classic), "--lang", "ja_JP", "--encoding", "windows-1252"},
         0,
         "Long Sword\n",
         ""},
        {{"0", "--game", arg(enhanced), "--lang", "fr_FR"},
         1,
         "",
         "varnholt-cli: " + arg(enhanced) + ": no lang/fr_FR/dialog.tlk\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() > 3 ? 3 : 1] + " " + c.args.back());
        std::vector<std::string> args = {"string"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = runCli(args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliIcon, WritesOneFrameAsPngAndNeverOverwrites) {
    TempDir dir;
    const auto game = dir.path() / "game";
    fixtures::writeGameFolder(game, classicGame());
    const std::string bam = dir.write("ISW1H01.BAM", icon());

    const CliRun fromFile = runCli({"icon", bam, "-o", dir.file("file.png")}, dir.path());
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    const QImage picture(QString::fromStdString(dir.file("file.png")));
    ASSERT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(picture.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(picture.pixel(1, 0), qRgba(0, 0, 255, 128));
    EXPECT_EQ(qAlpha(picture.pixel(2, 0)), 0);
    EXPECT_EQ(picture.pixel(1, 1), qRgba(255, 0, 0, 255));

    // From the game's archive; the classic games draw every palette colour opaque.
    const CliRun fromGame =
        runCli({"icon", "isw1h01", "--game", arg(game), "-o", dir.file("game.png")}, dir.path());
    EXPECT_EQ(fromGame.exitCode, 0) << fromGame.err;
    const QImage opaque(QString::fromStdString(dir.file("game.png")));
    ASSERT_EQ(opaque.size(), QSize(3, 2));
    EXPECT_EQ(opaque.pixel(1, 0), qRgba(0, 0, 255, 255));

    const auto before = readAll(dir.file("file.png"));
    const CliRun again = runCli({"icon", bam, "-o", dir.file("file.png")}, dir.path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "varnholt-cli: " + dir.file("file.png") +
                             ": the file exists already; it is not overwritten\n");
    EXPECT_EQ(readAll(dir.file("file.png")), before);

    const CliRun noCycle =
        runCli({"icon", bam, "-o", dir.file("c.png"), "--cycle", "1"}, dir.path());
    EXPECT_EQ(noCycle.exitCode, 1);
    EXPECT_EQ(noCycle.err, "varnholt-cli: " + bam + ": no cycle 1 (it has 1)\n");
    const CliRun noFrame =
        runCli({"icon", bam, "-o", dir.file("f.png"), "--frame", "1"}, dir.path());
    EXPECT_EQ(noFrame.exitCode, 1);
    EXPECT_EQ(noFrame.err, "varnholt-cli: " + bam + ": cycle 0 has no frame 1 (it has 1)\n");
    const std::string notBam = dir.write("bad.bam", bytesOfText("BAM V9  "));
    const CliRun bad = runCli({"icon", notBam, "-o", dir.file("b.png")}, dir.path());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err.rfind("varnholt-cli: " + notBam + ": ", 0), 0u) << bad.err;
    for (const char* png : {"c.png", "f.png", "b.png"})
        EXPECT_FALSE(std::filesystem::exists(dir.path() / png)) << png;
}

} // namespace
} // namespace varnholt::test
