// The index of a game's items: read once, asked the table of queries, and kept in step with the
// override folder.

#include "game/gamedata.h"
#include "game/restype.h"
#include "gameitems/itemindex.h"

#include "support/findgame.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace varnholt::game {
namespace {

std::shared_ptr<GameData> openGame(const std::filesystem::path& folder) {
    auto opened = GameData::open(folder, "en_US", {});
    EXPECT_TRUE(opened.ok()) << opened.error;
    return opened.value;
}

/// The resource names of the items that match, or the query's error.
std::vector<std::string> found(const ItemIndex& index, const GameData& game,
                               const std::string& text) {
    const auto query = item::ItemQuery::parse(text);
    if (!query.ok())
        return {"error: " + query.error};
    std::vector<std::string> names;
    for (const std::size_t i : index.matching(query.value, game))
        names.push_back(index.items()[i].resource.name);
    return names;
}

TEST(ItemIndex, AnswersEachQueryOfTheTable) {
    test::TempDir dir;
    test::writeFindGame(dir.path());
    const auto game = openGame(dir.path());
    ASSERT_TRUE(game);
    const ItemIndex index = ItemIndex::build(*game);
    ASSERT_EQ(index.items().size(), 22u);
    for (const test::FindCase& c : test::findCases()) {
        SCOPED_TRACE(c.query);
        if (*c.error != '\0')
            EXPECT_EQ(found(index, *game, c.query),
                      std::vector<std::string>{std::string("error: ") + c.error});
        else
            EXPECT_EQ(found(index, *game, c.query), c.items);
    }
}

TEST(ItemIndex, HoldsEachItemsNameWhereItLivesAndItsBytes) {
    test::TempDir dir;
    test::writeFindGame(dir.path());
    const auto game = openGame(dir.path());
    ASSERT_TRUE(game);
    const ItemIndex index = ItemIndex::build(*game);
    const IndexedItem* sword = index.find("vhsw1h01");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->name, "Varnholt Longsword +1");
    EXPECT_EQ(sword->where, "override");
    const item::QueryItem& swordQuery = index.query(*index.positionOf("VHSW1H01"));
    EXPECT_EQ(std::vector<std::uint8_t>(swordQuery.bytes.begin(), swordQuery.bytes.end()),
              test::readAll(dir.path() / "override" / "VHSW1H01.itm"));
    EXPECT_EQ(swordQuery.name, "Varnholt Longsword +1");
    EXPECT_EQ(swordQuery.abilities.size(), 1u);
    EXPECT_EQ(swordQuery.effects.size(), 2u);
    EXPECT_EQ(swordQuery.equippedCount, 1u);
    const IndexedItem* axe = index.find("VHAXE01");
    ASSERT_TRUE(axe);
    EXPECT_EQ(axe->name, "Woodsman's Battle Axe");
    EXPECT_EQ(axe->where, "data/Items.bif");
    EXPECT_TRUE(axe->error.empty());
    // An item without strings has no name.
    ASSERT_TRUE(index.find("VHSPL01"));
    EXPECT_EQ(index.find("VHSPL01")->name, "");
    EXPECT_EQ(index.find("VHNONE01"), nullptr);
}

TEST(ItemIndex, ReadsEachItemOnceAndAgainOnlyWhatChangedInOverride) {
    test::TempDir dir;
    test::writeFindGame(dir.path());
    const auto game = openGame(dir.path());
    ASSERT_TRUE(game);
    ItemIndex index;
    EXPECT_FALSE(index.built());
    EXPECT_TRUE(index.refresh(*game));
    EXPECT_EQ(index.reads(), 22u);
    EXPECT_EQ(found(index, *game, "Price=333"), std::vector<std::string>{});
    EXPECT_EQ(found(index, *game, "effect.code=146"),
              (std::vector<std::string>{"VHSPL01", "VHSPL02"}));

    // Nothing changed: nothing is read.
    EXPECT_FALSE(game->refreshOverride());
    EXPECT_FALSE(index.refresh(*game));
    EXPECT_EQ(index.reads(), 22u);

    // An archived item copied into override at a new price, a new item, one removed, one saved
    // in place (a second later: two writes of one size within one tick of the clock look alike).
    const auto folder = dir.path() / "override";
    auto gem = game->resources().read("VHGEM01", restype::Itm);
    ASSERT_TRUE(gem.ok());
    gem.value[0x34] = 0x4D;
    gem.value[0x35] = 1; // 333
    test::writeAll(folder / "VHGEM01.ITM", gem.value);
    test::writeAll(folder / "VHNEW01.ITM", test::spellRing(5));
    std::filesystem::remove(folder / "VHSPL01.itm");
    const auto saved = folder / "VHSPL02.itm";
    const auto before = std::filesystem::last_write_time(saved);
    test::writeAll(saved, test::spellSword(333));
    std::filesystem::last_write_time(saved, before + std::chrono::seconds(1));

    // The index follows the game's listing, not the folder itself.
    EXPECT_FALSE(index.refresh(*game));
    EXPECT_EQ(found(index, *game, "Price=333"), std::vector<std::string>{});

    EXPECT_TRUE(game->refreshOverride());
    EXPECT_TRUE(index.refresh(*game));
    EXPECT_EQ(index.reads(), 25u);
    EXPECT_EQ(index.items().size(), 22u);
    EXPECT_EQ(found(index, *game, "Price=333"), (std::vector<std::string>{"VHGEM01", "VHSPL02"}));
    EXPECT_EQ(index.find("VHGEM01")->where, "override");
    EXPECT_EQ(found(index, *game, "effect.code=146"),
              (std::vector<std::string>{"VHNEW01", "VHSPL02"}));
    EXPECT_EQ(index.find("VHSPL01"), nullptr);
}

TEST(ItemIndex, AnItemThatCannotBeReadMatchesNothingAndSaysWhy) {
    test::TempDir dir;
    test::writeFindGame(dir.path());
    const auto game = openGame(dir.path());
    ASSERT_TRUE(game);
    // Listed, then gone before it is read.
    std::filesystem::remove(dir.path() / "override" / "VHSPL01.itm");
    const ItemIndex index = ItemIndex::build(*game);
    const IndexedItem* ring = index.find("VHSPL01");
    ASSERT_TRUE(ring);
    EXPECT_NE(ring->error.find("VHSPL01.itm"), std::string::npos) << ring->error;
    EXPECT_TRUE(index.query(*index.positionOf("VHSPL01")).bytes.empty());
    EXPECT_EQ(found(index, *game, "file=VHSPL01"), std::vector<std::string>{});
    EXPECT_EQ(found(index, *game, "not Price=1").size(), 21u);
}

} // namespace
} // namespace varnholt::game
