// Finding an item's structures as the game does, on items made byte by byte, each with its
// literal problem list.

#include "gameitems/itemproblems.h"
#include "item/itemlayout.h"
#include "support/itembuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnholt::item {

void PrintTo(const Problem& p, std::ostream* os) { *os << p.field << ": " << p.text; }

namespace {

using test::ItemBuilder;

TEST(ItemLayout, StandardLayout) {
    ItemBuilder b = ItemBuilder::twoAbilitiesThreeEffects();
    // The equipped effect lasts while the item is equipped.
    b.u8(0xE2 + 0x0C, 2);
    const ItemLayout layout = locateStructures(b.bytes());
    EXPECT_EQ(layout.format, ItemFormat::V1);
    EXPECT_EQ(layout.length, 370);
    EXPECT_EQ(layout.abilityCount, 2);
    ASSERT_EQ(layout.abilities.size(), 2u);
    EXPECT_EQ(layout.abilities[0].offset, 0x72);
    EXPECT_EQ(layout.abilities[1].offset, 0xAA);
    EXPECT_EQ(layout.equipped.first, 0xE2);
    EXPECT_EQ(layout.equipped.count, 1);
    EXPECT_EQ(layout.abilities[0].effects.first, 0x112);
    EXPECT_EQ(layout.abilities[1].effects.offsetOf(1), 0x142);
    EXPECT_EQ(layout.abilities[1].effects.present, 1);
    EXPECT_EQ(layout.problems, std::vector<Problem>{});
    EXPECT_EQ(findProblems(b.bytes(), layout), std::vector<Problem>{});
}

struct LayoutCase {
    const char* name;
    ItemBuilder item;
    std::vector<Problem> problems;
};

std::vector<LayoutCase> layoutCases() {
    std::vector<LayoutCase> cases;
    {
        // Two equipped effects at 0x72; the one ability starts inside them.
        ItemBuilder b(0xDA);
        b.i32(0x6A, 0x72).i16(0x6E, 0).i16(0x70, 2);
        b.i32(0x64, 0xA2).i16(0x68, 1).u8(0xA2, 1);
        cases.push_back(
            {"ability offset inside the effect table",
             b,
             {{"AbilitiesOffset",
               "the abilities start at 0xA2, inside the effect table (0x72 to 0xD2)"}}});
    }
    {
        // Three abilities announced, the file ends inside the second.
        ItemBuilder b(114 + 56 + 20);
        b.i32(0x64, 114).i16(0x68, 3).u8(114, 1).i32(0x6A, 190);
        cases.push_back({"a block past the end",
                         b,
                         {{"ability[2]", "reaches past the end of the 190-byte file (0xAA to "
                                         "0xE2); so does ability[3]"}}});
    }
    {
        // Equipped effects 1-3, ability 1's effects 3-4 of the table, all past a short file.
        ItemBuilder b(114 + 56 + 48);
        b.i32(0x64, 114).i16(0x68, 1).u8(114, 1).i32(0x6A, 170).i16(0x6E, 0).i16(0x70, 3);
        b.i16(114 + 0x1E, 2).i16(114 + 0x20, 2);
        cases.push_back(
            {"effects past the end and overlapping ranges",
             b,
             {{"effect[2]", "lies past the end of the 218-byte file (at 0xDA); so does effect[3]"},
              {"ability[1].effect[1]", "lies past the end of the 218-byte file (at 0x10A); so "
                                       "does ability[1].effect[2]"},
              {"ability[1].EffectIndex", "the effects of ability[1] share block 3 of the effect "
                                         "table with the equipped effects"}}});
    }
    {
        ItemBuilder b = ItemBuilder::twoAbilitiesThreeEffects();
        b.resize(380, 0xEE);
        cases.push_back({"bytes after the last block",
                         b,
                         {{"file", "10 bytes after the last structure (0x172 to 0x17C)"}}});
    }
    {
        ItemBuilder b(50);
        cases.push_back(
            {"a file that ends inside the header",
             b,
             {{"MinCharisma", "the file ends at 50 bytes, inside the 114-byte header"}}});
    }
    {
        ItemBuilder b(114 + 48);
        b.i32(0x64, 0x20).i16(0x68, 1).i32(0x6A, 114).i16(0x70, 1);
        cases.push_back({"abilities inside the header",
                         b,
                         {{"AbilitiesOffset", "the abilities start at 0x20, inside the header "
                                              "(0x0 to 0x72)"}}});
    }
    return cases;
}

TEST(ItemLayout, IrregularLayoutsOpenAndNameEachProblem) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const ItemLayout layout = locateStructures(c.item.bytes());
        EXPECT_EQ(layout.problems, c.problems);
    }
}

TEST(ItemLayout, OnlyTheBlocksInsideTheFileAreListed) {
    ItemBuilder b(114 + 56 + 20);
    b.i32(0x64, 114).i16(0x68, 3).i32(0x6A, 190);
    const ItemLayout layout = locateStructures(b.bytes());
    EXPECT_EQ(layout.abilityCount, 3);
    EXPECT_EQ(layout.abilities.size(), 2u); // the second starts inside, and ends outside
}

TEST(ItemLayout, HostileCountsStayCheap) {
    // 65535 abilities of 65535 effects each: only what starts inside the file is listed.
    ItemBuilder b(114 + 56);
    b.i32(0x64, 114).i16(0x68, -1).i32(0x6A, 114).i16(0x70, -1);
    b.i16(114 + 0x1E, -1);
    const ItemLayout layout = locateStructures(b.bytes());
    EXPECT_EQ(layout.abilityCount, 65535);
    EXPECT_EQ(layout.abilities.size(), 1u);
    EXPECT_EQ(layout.equipped.count, 65535);
    EXPECT_EQ(layout.equipped.present, 2);
}

/// A game of the kind, with the names and string numbers given.
class FakeGame final : public GameLookup {
public:
    game::GameKind mKind = game::GameKind::BaldursGate;
    std::vector<std::string> names;
    std::uint32_t strings = 100;

    game::GameKind kind() const override { return mKind; }
    bool hasResource(std::string_view name, std::string_view extension) const override {
        return std::find(names.begin(), names.end(),
                         std::string(name) + "." + std::string(extension)) != names.end();
    }
    bool hasString(std::uint32_t strref) const override { return strref < strings; }
};

TEST(ItemProblems, EngineRules) {
    ItemBuilder b = ItemBuilder::withLayout(4, 0);
    // Ability 1 of attack type 0; ability 4 with charges; the others melee.
    b.u8(114 + 56, 1).u8(114 + 112, 1).u8(114 + 168, 1).i16(114 + 168 + 0x22, 5);
    const ItemLayout layout = locateStructures(b.bytes());
    EXPECT_EQ(findProblems(b.bytes(), layout),
              (std::vector<Problem>{
                  {"ability[1].AttackType",
                   "attack type 0 (None): the game crashes when a weapon or item ability has it"},
                  {"ability[4].Charges", "only the first three abilities have charges: the game "
                                         "uses those of ability[1]"}}));

    ItemBuilder stack = ItemBuilder::withLayout(0, 0);
    stack.i16(0x38, 20);
    EXPECT_EQ(findProblems(stack.bytes(), locateStructures(stack.bytes())),
              (std::vector<Problem>{
                  {"StackAmount", "a stackable item (20 in a stack) needs at least one ability"}}));
}

TEST(ItemProblems, WithAGameNamesAndNumbersItLacks) {
    ItemBuilder b = ItemBuilder::withLayout(1, 2);
    b.u8(114, 1).raw(114 + 4, "USEICON").i16(114 + 0x1E, 1).i16(114 + 0x20, 1);
    b.i16(0x70, 1).u8(b.blockAt(1) + 0x0C, 2);
    b.i16(b.blockAt(1), 191).i16(b.blockAt(2), 12);
    b.raw(0x3A, "ICON1\0\0\0").raw(0x44, "ICON2\0\0\0").i32(0x08, 99).i32(0x0C, 100);
    b.i32(0x50, -1).i32(0x54, 7);
    FakeGame game;
    game.names = {"ICON1.BAM"};
    const ItemLayout layout = locateStructures(b.bytes());
    EXPECT_EQ(findProblems(b.bytes(), layout, &game),
              (std::vector<Problem>{
                  {"effect[1].Opcode", "effect 191 is not an effect of Baldur's Gate"},
                  {"IdentifiedName", "string number 100 lies outside the game's string table"},
                  {"GroundIcon", "the game has no BAM named \"ICON2\""},
                  {"ability[1].UseIcon", "the game has no BAM named \"USEICON\""}}));

    // The sequel has effect 191; the Enhanced Editions are not held to the classic codes.
    game.mKind = game::GameKind::BaldursGate2;
    game.names = {"ICON1.BAM", "ICON2.BAM", "USEICON.BAM"};
    game.strings = 1000;
    EXPECT_EQ(findProblems(b.bytes(), layout, &game), std::vector<Problem>{});
    b.i16(b.blockAt(1), 321);
    game.mKind = game::GameKind::BaldursGateEE;
    EXPECT_EQ(findProblems(b.bytes(), locateStructures(b.bytes()), &game), std::vector<Problem>{});
}

} // namespace
} // namespace varnholt::item
