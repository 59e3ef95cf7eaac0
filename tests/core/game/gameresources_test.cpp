#include "game/gameresources.h"
#include "game/overridefolders.h"
#include "game/restype.h"

#include "gamefolderwriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace varnholt::game {
namespace {

using fixtures::BiffForm;
using fixtures::bytesOf;
using fixtures::GameArchiveLayout;
using fixtures::GameFolderLayout;

// A game of three archives, one in each form and each kept where the key's flags say, with an
// item in the override folder that takes the place of one in an archive.
GameFolderLayout threeArchives() {
    GameFolderLayout layout;
    layout.archives = {
        {"data\\Items.bif",
         "DATA/ITEMS.BIF",
         BiffForm::Plain,
         0x0001,
         {{"SW1H01", restype::Itm, bytesOf("sword")}, {"AX1H01", restype::Itm, bytesOf("axe")}}},
        {"data\\Icons.bif",
         "cache/data/icons.bif",
         BiffForm::Zlib,
         location::Cache,
         {{"ISW1H01", restype::Bam, bytesOf("sword icon")}}},
        {"data\\Old.bif",
         "CD2/Data/Old.cbf",
         BiffForm::Blocks,
         location::cd(2),
         {{"Ring01", restype::Itm, bytesOf("old ring")}}},
    };
    layout.files = {{"Override/ax1h01.ITM", bytesOf("better axe")},
                    {"Override/NEW.itm", bytesOf("new")},
                    {"Override/TOOLONGNAME.itm", bytesOf("ignored: no resource name")},
                    {"Override/readme.txt", bytesOf("ignored: no resource type")}};
    return layout;
}

std::string text(const Outcome<std::vector<std::uint8_t>>& read) {
    return read.ok() ? std::string(read.value.begin(), read.value.end()) : "error: " + read.error;
}

TEST(GameResources, ReadsOverrideFirstThenTheArchivesInAnyCase) {
    test::TempDir dir;
    fixtures::writeGameFolder(dir.path(), threeArchives());
    auto game = GameResources::open(dir.path(),
                                    overrideFolders(dir.path(), GameKind::BaldursGate2, "", {}));
    ASSERT_TRUE(game.ok()) << game.error;
    EXPECT_EQ(text(game.value.read("sw1h01", restype::Itm)), "sword");
    EXPECT_EQ(text(game.value.read("AX1H01.ITM")), "better axe");
    EXPECT_EQ(text(game.value.read("new.itm")), "new");
    EXPECT_EQ(text(game.value.read("isw1h01.bam")), "sword icon");
    EXPECT_EQ(text(game.value.read("RING01.itm")), "old ring");
    EXPECT_EQ(text(game.value.read("RING02.itm")),
              "error: RING02.ITM: the game has no such resource");
    EXPECT_EQ(text(game.value.read("RING01.xyz")), "error: RING01.xyz: not a known resource type");
    EXPECT_EQ(text(game.value.read("TOOLONGNAME.itm")),
              "error: TOOLONGNAME.ITM: not a resource name (at most 8 characters)");
}

TEST(GameResources, ACompressedArchiveIsReadOnceWhileTheGameIsOpen) {
    for (const BiffForm form : {BiffForm::Zlib, BiffForm::Blocks}) {
        SCOPED_TRACE(form == BiffForm::Zlib ? "BIF V1.0" : "BIFCV1.0");
        test::TempDir dir;
        GameFolderLayout layout;
        layout.archives = {{"data\\Items.bif",
                            "data/Items.cbf",
                            form,
                            0x0001,
                            {{"SW1H01", restype::Itm, bytesOf("sword")},
                             {"ISW1H01", restype::Bam, bytesOf("sword icon")},
                             {"AX1H01", restype::Itm, bytesOf("axe")}}}};
        fixtures::writeGameFolder(dir.path(), layout);
        auto game = GameResources::open(dir.path(), {});
        ASSERT_TRUE(game.ok()) << game.error;
        EXPECT_EQ(text(game.value.read("AX1H01.ITM")), "axe");
        // Gone from the disk, the archive still gives what the game read of it and the rest.
        std::filesystem::remove(dir.path() / "data" / "Items.cbf");
        EXPECT_EQ(text(game.value.read("SW1H01.ITM")), "sword");
        EXPECT_EQ(text(game.value.read("ISW1H01.BAM")), "sword icon");
    }
}

TEST(GameResources, ListsEachResourceOnceWhereTheGameTakesItFrom) {
    test::TempDir dir;
    fixtures::writeGameFolder(dir.path(), threeArchives());
    auto game = GameResources::open(dir.path(),
                                    overrideFolders(dir.path(), GameKind::BaldursGate2, "", {}));
    ASSERT_TRUE(game.ok()) << game.error;
    const auto items = game.value.list(restype::Itm);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].name, "ax1h01");
    EXPECT_EQ(items[0].overrideFile, dir.path() / "Override" / "ax1h01.ITM");
    EXPECT_EQ(items[1].name, "NEW");
    EXPECT_TRUE(items[1].inOverride());
    EXPECT_EQ(items[2].name, "Ring01");
    EXPECT_EQ(items[2].archive, "data\\Old.bif");
    EXPECT_EQ(items[3].name, "SW1H01");
    EXPECT_EQ(items[3].archive, "data\\Items.bif");
    EXPECT_FALSE(items[3].inOverride());
    EXPECT_EQ(game.value.list(restype::Bam).size(), 1u);
    EXPECT_TRUE(game.value.list(restype::Spl).empty());
    EXPECT_EQ(game.value.find("ring01", restype::Itm)->archive, "data\\Old.bif");
}

// Each resource of a type as "name from where": "override" or the archive's name.
std::vector<std::string> listed(const GameResources& game, std::uint16_t type) {
    std::vector<std::string> rows;
    for (const GameResource& r : game.list(type))
        rows.push_back(r.name + " from " + (r.inOverride() ? "override" : r.archive));
    return rows;
}

TEST(GameResources, RefreshingTheOverrideFolderFollowsFilesAddedChangedAndRemoved) {
    test::TempDir dir;
    fixtures::writeGameFolder(dir.path(), threeArchives());
    auto opened = GameResources::open(dir.path(),
                                      overrideFolders(dir.path(), GameKind::BaldursGate2, "", {}));
    ASSERT_TRUE(opened.ok()) << opened.error;
    GameResources& game = opened.value;
    const auto folder = dir.path() / "Override";
    const struct {
        const char* step;
        std::function<void()> change;
        bool changed;
        std::vector<std::string> items;
        const char* readNew; // what NEW.ITM reads afterwards
    } steps[] = {
        {"nothing changed",
         [] {},
         false,
         {"ax1h01 from override", "NEW from override", "Ring01 from data\\Old.bif",
          "SW1H01 from data\\Items.bif"},
         "new"},
        {"an item added that takes an archived one's place",
         [&] { fixtures::writeFile(folder / "RING01.itm", bytesOf("ring in override")); },
         true,
         {"ax1h01 from override", "NEW from override", "RING01 from override",
          "SW1H01 from data\\Items.bif"},
         "new"},
        {"an item saved in place, longer",
         [&] { fixtures::writeFile(folder / "NEW.itm", bytesOf("newer")); },
         true,
         {"ax1h01 from override", "NEW from override", "RING01 from override",
          "SW1H01 from data\\Items.bif"},
         "newer"},
        {"an item saved in place, as long as before, a second later",
         [&] {
             const auto before = std::filesystem::last_write_time(folder / "NEW.itm");
             fixtures::writeFile(folder / "NEW.itm", bytesOf("NEWER"));
             std::filesystem::last_write_time(folder / "NEW.itm", before + std::chrono::seconds(1));
         },
         true,
         {"ax1h01 from override", "NEW from override", "RING01 from override",
          "SW1H01 from data\\Items.bif"},
         "NEWER"},
        {"an item removed: the archived one is the game's again",
         [&] { std::filesystem::remove(folder / "ax1h01.ITM"); },
         true,
         {"AX1H01 from data\\Items.bif", "NEW from override", "RING01 from override",
          "SW1H01 from data\\Items.bif"},
         "NEWER"},
        {"a file of no resource added",
         [&] { fixtures::writeFile(folder / "notes.txt", {}); },
         false,
         {"AX1H01 from data\\Items.bif", "NEW from override", "RING01 from override",
          "SW1H01 from data\\Items.bif"},
         "NEWER"},
    };
    std::uint64_t generation = game.overrideGeneration();
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(game.refreshOverride(), s.changed) << s.step;
        generation += s.changed ? 1 : 0;
        EXPECT_EQ(game.overrideGeneration(), generation) << s.step;
        EXPECT_EQ(listed(game, restype::Itm), s.items) << s.step;
        EXPECT_EQ(text(game.read("NEW.ITM")), s.readNew) << s.step;
    }
    EXPECT_EQ(text(game.read("AX1H01.ITM")), "axe");
    EXPECT_EQ(text(game.read("ring01.itm")), "ring in override");
    EXPECT_EQ(game.find("new", restype::Itm)->overrideSize, 5u);
}

TEST(GameResources, ArchiveNamesLeadingOutsideTheGameFolderAreRefused) {
    test::TempDir dir;
    // A file outside the game folder that a hostile key points at.
    fixtures::writeFile(
        dir.path() / "outside.bif",
        fixtures::archiveBytes(
            {"", "", BiffForm::Plain, 1, {{"SECRET", restype::Itm, bytesOf("secret")}}}));
    const std::string names[] = {"..\\outside.bif",  "data/../../outside.bif",
                                 "/etc/outside.bif", "\\\\server\\share\\outside.bif",
                                 "C:\\outside.bif",  "data\\a|b.bif"};
    GameFolderLayout layout;
    for (const std::string& name : names)
        layout.archives.push_back(
            {name, "unused/x.bif", BiffForm::Plain, 1, {{"SECRET", restype::Itm, bytesOf("x")}}});
    layout.archives.push_back(
        {"data\\Good.bif", "", BiffForm::Plain, 1, {{"GOOD", restype::Itm, bytesOf("good")}}});
    fixtures::writeGameFolder(dir.path() / "game", layout);

    auto game = GameResources::open(dir.path() / "game", {});
    ASSERT_TRUE(game.ok()) << game.error;
    const std::string errors[] = {
        "..\\outside.bif: the key's archive name \"..\\outside.bif\" leads outside the game "
        "folder; it is not opened",
        "data/../../outside.bif: the key's archive name \"data/../../outside.bif\" leads outside "
        "the game folder; it is not opened",
        "/etc/outside.bif: the key's archive name \"/etc/outside.bif\" is an absolute path, "
        "outside the game folder; it is not opened",
        "\\\\server\\share\\outside.bif: the key's archive name \"\\\\server\\share\\outside.bif\" "
        "is an absolute path, outside the game folder; it is not opened",
        "C:\\outside.bif: the key's archive name \"C:\\outside.bif\" names a drive, outside the "
        "game folder; it is not opened",
        "data\\a|b.bif: the key's archive name \"data\\a|b.bif\" holds a part that cannot be a "
        "file name; it is not opened",
    };
    for (std::uint32_t i = 0; i < std::size(errors); ++i) {
        std::string error;
        EXPECT_EQ(game.value.archive(i, error), nullptr);
        EXPECT_EQ(error, errors[i]);
    }
    // The first of the six SECRET entries is the one found; it reads nothing.
    EXPECT_EQ(text(game.value.read("SECRET.ITM")), "error: SECRET.ITM: " + errors[0]);
    EXPECT_EQ(text(game.value.read("GOOD.ITM")), "good");
    std::string error;
    EXPECT_EQ(game.value.archive(99, error), nullptr);
    EXPECT_EQ(error, "the key lists no archive 99 (it lists 7)");
}

TEST(GameResources, UnsafeResourceNamesAreListedAndMarked) {
    test::TempDir dir;
    GameFolderLayout layout;
    layout.archives = {{"data\\A.bif",
                        "",
                        BiffForm::Plain,
                        1,
                        {{"..\\EVIL", restype::Itm, bytesOf("evil")},
                         {"A:B", restype::Itm, bytesOf("colon")},
                         {"CON", restype::Itm, bytesOf("device")},
                         {"FINE", restype::Itm, bytesOf("fine")}}}};
    fixtures::writeGameFolder(dir.path(), layout);
    auto game = GameResources::open(dir.path(), {});
    ASSERT_TRUE(game.ok()) << game.error;
    const auto items = game.value.list(restype::Itm);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].name, "..\\EVIL");
    EXPECT_FALSE(items[0].safeName);
    EXPECT_EQ(items[1].name, "A:B");
    EXPECT_FALSE(items[1].safeName);
    EXPECT_EQ(items[2].name, "CON");
    EXPECT_FALSE(items[2].safeName);
    EXPECT_EQ(items[3].name, "FINE");
    EXPECT_TRUE(items[3].safeName);
    EXPECT_EQ(text(game.value.read("..\\EVIL", restype::Itm)), "evil"); // data, not a path
}

TEST(GameResources, AMissingOrBrokenArchiveIsAnErrorOfItsResourcesOnly) {
    test::TempDir dir;
    GameFolderLayout layout;
    layout.archives = {
        {"data\\Gone.bif", "", BiffForm::Plain, 1, {{"GONE", restype::Itm, bytesOf("x")}}},
        {"data\\Bad.bif", "", BiffForm::Plain, 1, {{"BAD", restype::Itm, bytesOf("x")}}},
        {"data\\Good.bif", "", BiffForm::Plain, 1, {{"GOOD", restype::Itm, bytesOf("good")}}}};
    fixtures::writeGameFolder(dir.path(), layout);
    std::filesystem::remove(dir.path() / "data" / "Gone.bif");
    fixtures::writeFile(dir.path() / "data" / "Bad.bif", bytesOf("BIFFV1  short"));
    auto game = GameResources::open(dir.path(), {});
    ASSERT_TRUE(game.ok()) << game.error;
    EXPECT_EQ(text(game.value.read("GONE.ITM")),
              "error: GONE.ITM: data\\Gone.bif: not found in the game folder");
    EXPECT_EQ(text(game.value.read("BAD.ITM")),
              "error: BAD.ITM: data\\Bad.bif: the archive is shorter than its header of 20 bytes");
    EXPECT_EQ(text(game.value.read("GOOD.ITM")), "good");
}

TEST(GameResources, AFolderWithoutAKeyIsNoGame) {
    test::TempDir dir;
    EXPECT_EQ(GameResources::open(dir.path(), {}).error, "the folder holds no chitin.key");
    fixtures::writeFile(dir.path() / "CHITIN.KEY", bytesOf("KEY V2  "));
    EXPECT_EQ(GameResources::open(dir.path(), {}).error,
              "CHITIN.KEY: the key is 8 bytes long, shorter than its header of 24 bytes");
}

TEST(OverrideFolders, EnhancedEditionsReadTheUserAndLanguageFoldersFirst) {
    test::TempDir dir;
    const auto game = dir.path() / "game";
    const auto user = dir.path() / "share";
    for (const char* folder :
         {"game/override", "game/Lang/de_DE/Override", "game/Lang/en_US/override", "game/scripts",
          "game/movies", "share/My Game/override", "share/My Game/portraits",
          "share/Baldur's Gate II - Enhanced Edition/override"})
        std::filesystem::create_directories(dir.path() / folder);
    fixtures::writeFile(game / "engine.lua", bytesOf("x = 1\nengine_name = \"My Game\"\n"));

    const std::vector<std::filesystem::path> expected = {user / "My Game" / "portraits",
                                                         user / "My Game" / "override",
                                                         game / "Lang" / "de_DE" / "Override",
                                                         game / "movies",
                                                         game / "scripts",
                                                         game / "override"};
    EXPECT_EQ(overrideFolders(game, GameKind::BaldursGate2EE, "de_DE", user), expected);

    std::filesystem::remove(game / "engine.lua");
    EXPECT_EQ(overrideFolders(game, GameKind::BaldursGate2EE, "../de_DE", user).front(),
              user / "Baldur's Gate II - Enhanced Edition" / "override");
    const std::vector<std::filesystem::path> classic = {game / "scripts", game / "override"};
    EXPECT_EQ(overrideFolders(game, GameKind::BaldursGate2, "de_DE", user), classic);
}

} // namespace
} // namespace varnholt::game
