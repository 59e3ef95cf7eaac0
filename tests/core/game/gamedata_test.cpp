#include "game/gamedata.h"
#include "game/restype.h"
#include "item/bytesfile.h"
#include "item/itemsummary.h"

#include "gamefolderwriter.h"
#include "mediawriters/tlkwriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace varnholt::game {
namespace {

using fixtures::bytesOf;
using fixtures::GameFolderLayout;

writers::TlkString text(const char* t) {
    writers::TlkString s;
    s.text = t;
    return s;
}

/// An item header: "ITM V1  ", the four string numbers, type, price and inventory icon.
std::vector<std::uint8_t> itemBytes(std::size_t length) {
    std::vector<std::uint8_t> b(length);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4 && at + i < b.size(); ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const std::string head = "ITM V1  ";
    std::copy_n(head.begin(), std::min(head.size(), b.size()), b.begin());
    put32(0x08, 1);
    put32(0x0C, 2);
    put32(0x1C, 20); // large sword
    put32(0x34, 70000);
    const std::string icon = "ISW2H01 ";
    for (std::size_t i = 0; i < icon.size() && 0x3A + i < b.size(); ++i)
        b[0x3A + i] = static_cast<std::uint8_t>(icon[i]);
    put32(0x50, 3);
    put32(0x54, 99);
    return b;
}

TEST(ItemSummary, ReadsTheSharedHeaderAndLeavesWhatTheBytesLackAsNone) {
    const auto whole = summarizeItem(itemBytes(0x72));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->unidentifiedName, 1u);
    EXPECT_EQ(whole->identifiedName, 2u);
    EXPECT_EQ(whole->type, 20);
    EXPECT_EQ(whole->price, 70000u);
    EXPECT_EQ(whole->inventoryIcon, "ISW2H01");
    EXPECT_EQ(whole->unidentifiedDescription, 3u);
    EXPECT_EQ(whole->identifiedDescription, 99u);

    // Cut inside the price: what follows is none.
    const auto cut = summarizeItem(itemBytes(0x36));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->identifiedName, 2u);
    EXPECT_EQ(cut->price, 0u);
    EXPECT_EQ(cut->inventoryIcon, "");
    EXPECT_EQ(cut->identifiedDescription, NoString);

    EXPECT_FALSE(summarizeItem(bytesOf("SPL V1  and more")));
    EXPECT_FALSE(summarizeItem(bytesOf("ITM")));
    EXPECT_TRUE(summarizeItem(bytesOf("ITM ")));
}

TEST(ItemSummary, NamesItemTypesAsWords) {
    const std::pair<std::uint16_t, const char*> rows[] = {
        {0, "Misc"},         {2, "Armor"},        {10, "Ring"},
        {19, "Small sword"}, {20, "Large sword"}, {43, "Type 43"},
        {73, "Gauntlet"},    {74, "Type 74"},     {65535, "Type 65535"},
    };
    for (const auto& [type, word] : rows)
        EXPECT_EQ(itemTypeWord(type), word) << type;
}

TEST(GameChoice, CommandLineThenRememberedGameThenFound) {
    test::TempDir game;
    fixtures::writeFile(game.path() / "CHITIN.KEY", bytesOf("key"));
    test::TempDir notGame;
    const std::vector<FoundGame> found = {{"/found/first", GameKind::BaldursGate, "Steam"},
                                          {"/found/second", GameKind::BaldursGate2, "GOG"}};
    struct Row {
        std::optional<std::filesystem::path> commandLine;
        std::optional<std::filesystem::path> remembered;
        std::vector<FoundGame> found;
        std::filesystem::path folder;
        GameOrigin origin;
    };
    const Row rows[] = {
        {"/given", game.path(), found, "/given", GameOrigin::CommandLine},
        {std::nullopt, game.path(), found, game.path(), GameOrigin::Chosen},
        // A remembered folder that holds no key any more is passed over.
        {std::nullopt, notGame.path(), found, "/found/first", GameOrigin::Found},
        {std::nullopt, std::nullopt, found, "/found/first", GameOrigin::Found},
        {std::nullopt, std::nullopt, {}, "", GameOrigin::None},
    };
    for (const Row& row : rows) {
        const GameChoice choice = chooseGame(row.commandLine, row.remembered, row.found);
        EXPECT_EQ(choice.folder, row.folder);
        EXPECT_EQ(choice.origin, row.origin);
    }
}

/// A classic game of one archived item, SW2H01, without a string table or override folder.
GameFolderLayout oneItemGame() {
    GameFolderLayout layout;
    layout.archives = {{"data\\Items.bif",
                        "data/Items.bif",
                        fixtures::BiffForm::Plain,
                        0x0001,
                        {{"SW2H01", restype::Itm, itemBytes(0x72)}}}};
    layout.files = {{"bgmain2.exe", {}}};
    return layout;
}

TEST(GameData, OpensResourcesAndStringsAndTellsTheTextOfAStringNumber) {
    test::TempDir dir;
    GameFolderLayout layout = oneItemGame();
    fixtures::writeGameFolder(dir.path(), layout);
    auto noStrings = GameData::open(dir.path(), "en_US", {});
    ASSERT_TRUE(noStrings.ok()) << noStrings.error;
    EXPECT_FALSE(noStrings.value->hasStrings());
    EXPECT_EQ(noStrings.value->stringsError(), "no dialog.tlk");
    EXPECT_EQ(noStrings.value->text(1), std::nullopt);
    EXPECT_EQ(noStrings.value->name(), "Baldur's Gate");

    fixtures::writeFile(dir.path() / "DIALOG.TLK",
                        writers::writeTlk({text(""), text("Sword"), text("Great Sword \xE9")}));
    auto game = GameData::open(dir.path(), "en_US", {});
    ASSERT_TRUE(game.ok()) << game.error;
    ASSERT_TRUE(game.value->hasStrings());
    EXPECT_EQ(game.value->text(1), "Sword");
    EXPECT_EQ(game.value->text(2), "Great Sword \xC3\xA9"); // Windows-1252 read as UTF-8
    EXPECT_EQ(game.value->text(3), std::nullopt);
    EXPECT_EQ(game.value->text(NoString), std::nullopt);
    const auto summary = game.value->itemSummary("sw2h01");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->identifiedName, 2u);
    EXPECT_FALSE(game.value->itemSummary("NONE"));

    // A classic game's texts are in the code page of the language; one not decoded leaves the
    // game without names rather than showing them wrong.
    auto polish = GameData::open(dir.path(), "pl_PL", {});
    ASSERT_TRUE(polish.ok()) << polish.error;
    EXPECT_EQ(polish.value->text(2), "Great Sword \xC3\xA9"); // é in Windows-1250 too
    EXPECT_EQ(GameData::open(dir.path(), "ru_RU", {}).value->text(2),
              "Great Sword \xD0\xB9"); // й
    auto japanese = GameData::open(dir.path(), "ja_JP", {});
    ASSERT_TRUE(japanese.ok()) << japanese.error;
    EXPECT_FALSE(japanese.value->hasStrings());
    EXPECT_EQ(japanese.value->stringsError(), "the strings of a classic game in ja_JP are in code "
                                              "page 932, which this program does not decode");
    EXPECT_EQ(japanese.value->text(1), std::nullopt);
    EXPECT_TRUE(japanese.value->itemSummary("sw2h01"));

    test::TempDir empty;
    EXPECT_FALSE(GameData::open(empty.path(), "en_US", {}).ok());
}

TEST(GameData, AnOverrideFolderMadeWhileOpenIsReadOnRefresh) {
    test::TempDir dir;
    GameFolderLayout layout = oneItemGame();
    fixtures::writeGameFolder(dir.path(), layout);
    auto game = GameData::open(dir.path(), "en_US", {});
    ASSERT_TRUE(game.ok()) << game.error;
    EXPECT_TRUE(game.value->resources().overrideFolders().empty());
    EXPECT_FALSE(game.value->refreshOverride());

    // A copy into override makes the folder; the copy's price is then changed.
    auto bytes = itemBytes(0x72);
    bytes[0x34] = 0x2A;
    bytes[0x35] = bytes[0x36] = bytes[0x37] = 0;
    fixtures::writeFile(dir.path() / "override" / "SW2H01.ITM", bytes);
    EXPECT_EQ(game.value->itemSummary("SW2H01")->price, 70000u);
    EXPECT_TRUE(game.value->refreshOverride());
    EXPECT_EQ(game.value->resources().overrideFolders(),
              std::vector<std::filesystem::path>{dir.path() / "override"});
    EXPECT_TRUE(game.value->resources().find("sw2h01", restype::Itm)->inOverride());
    EXPECT_EQ(game.value->itemSummary("SW2H01")->price, 42u);
    EXPECT_FALSE(game.value->refreshOverride());

    std::filesystem::remove_all(dir.path() / "override");
    EXPECT_TRUE(game.value->refreshOverride());
    EXPECT_EQ(game.value->itemSummary("SW2H01")->price, 70000u);
}

TEST(BytesFileAccess, ReadsItsOneFileAndWritesNothing) {
    BytesFileAccess files("/game/data/Items.bif/SW1H01.ITM", {1, 2, 3, 4});
    EXPECT_EQ(files.openForReading("/game/other.itm"), nullptr);
    EXPECT_EQ(files.openForUpdate("/game/data/Items.bif/SW1H01.ITM"), nullptr);
    const auto file = files.openForReading("/game/data/Items.bif/SW1H01.ITM");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->length(), 4);
    std::array<std::uint8_t, 2> two{};
    EXPECT_TRUE(file->read(2, two));
    EXPECT_EQ(two, (std::array<std::uint8_t, 2>{3, 4}));
    EXPECT_FALSE(file->read(3, two));
    EXPECT_FALSE(file->read(-1, two));
    const std::array<std::uint8_t, 1> one{9};
    EXPECT_FALSE(file->write(0, one));
    EXPECT_TRUE(file->close());
}

TEST(WritableBytesFileAccess, WritesInPlaceAndNeverPastItsEnd) {
    WritableBytesFileAccess files("/mods/SW1H01.ITM", {1, 2, 3, 4});
    EXPECT_EQ(files.openForUpdate("/mods/other.itm"), nullptr);
    const auto file = files.openForUpdate("/mods/SW1H01.ITM");
    ASSERT_NE(file, nullptr);
    const struct {
        std::int64_t at;
        std::vector<std::uint8_t> bytes;
        bool written;
    } writes[] = {{2, {7, 8}, true}, {3, {9, 9}, false}, {-1, {9}, false}, {4, {9}, false}};
    for (const auto& w : writes)
        EXPECT_EQ(file->write(w.at, w.bytes), w.written) << w.at;
    EXPECT_TRUE(file->close());
    EXPECT_EQ(files.bytes(), (std::vector<std::uint8_t>{1, 2, 7, 8}));
    std::array<std::uint8_t, 2> two{};
    EXPECT_TRUE(files.openForReading("/mods/SW1H01.ITM")->read(2, two));
    EXPECT_EQ(two, (std::array<std::uint8_t, 2>{7, 8}));
}

} // namespace
} // namespace varnholt::game
