// The difference of two items: one pair of items for each kind of change, with the lines the
// command line prints and the window shows.

#include "item/itemdiff.h"
#include "item/itemshape.h"
#include "support/itembuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace varnholt::item {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Block& block, std::int64_t at, int width, std::int64_t value) {
    for (int k = 0; k < width; ++k)
        block[static_cast<std::size_t>(at + k)] =
            static_cast<std::uint8_t>((static_cast<std::uint64_t>(value) >> (8 * k)) & 0xFF);
}

/// An effect: its code, target, first parameter, timing, and a probability of 100.
Block effect(int code, int target, int param1, int timing) {
    Block block(48, 0);
    put(block, 0x00, 2, code);
    put(block, 0x02, 1, target);
    put(block, 0x04, 4, param1);
    put(block, 0x0C, 1, timing);
    put(block, 0x12, 1, 100);
    return block;
}

/// Price 100, Droppable and Magical, the inventory icon ISW1H01; ability 1 (1d8) with a Damage
/// effect, ability 2 (1d6) with a Current HP bonus; two equipped effects, AC bonus +2 and
/// Dexterity bonus +1. In the standard layout: abilities at 0x72, effects at 0xE2, 418 bytes.
ItemShape baseShape() {
    test::ItemBuilder b = test::ItemBuilder::twoAbilitiesThreeEffects();
    b.i32(0x34, 100).i32(0x18, 0x44).raw(0x3A, "ISW1H01");
    b.u8(0x72 + 0x16, 8).u8(0x72 + 0x18, 1);
    b.u8(0xAA + 0x16, 6).u8(0xAA + 0x18, 1);
    auto shape = readShape(b.bytes());
    EXPECT_TRUE(shape.ok()) << shape.error;
    shape.value.equipped = {effect(0, 1, 2, 2), effect(15, 1, 1, 2)};
    shape.value.abilities[0].effects = {effect(12, 2, 5, 0)};
    shape.value.abilities[1].effects = {effect(17, 1, 3, 0)};
    return shape.value;
}

Bytes base() { return writeShape(baseShape()); }

/// The base item with one field set at an offset of the file.
Bytes withField(std::int64_t at, int width, std::int64_t value) {
    Bytes bytes = base();
    put(bytes, at, width, value);
    return bytes;
}

Bytes reshaped(const std::function<void(ItemShape&)>& edit) {
    ItemShape shape = baseShape();
    edit(shape);
    return writeShape(shape);
}

std::vector<std::string> linesOf(const ItemDiff& diff) {
    std::vector<std::string> lines;
    for (const Change& change : diff.changes)
        lines.push_back(changeLine(change));
    return lines;
}

// Offsets of the base item: ability 1 at 0x72, ability 2 at 0xAA; the equipped effects at 0xE2
// and 0x112, ability 1's at 0x142, ability 2's at 0x172.
TEST(ItemDiff, OnePairOfItemsForEachKindOfChange) {
    struct Case {
        const char* what;
        std::function<Bytes()> after;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a header number", [] { return withField(0x34, 4, 250); }, {"Price: 100 -> 250"}},
        {"a name",
         [] {
             Bytes bytes = base();
             bytes[0x3A + 6] = '2';
             return bytes;
         },
         {"InventoryIcon: ISW1H01 -> ISW1H02"}},
        {"a space after a name",
         [] {
             Bytes bytes = base();
             bytes[0x3A + 7] = ' ';
             return bytes;
         },
         {"InventoryIcon: \"ISW1H01\" -> \"ISW1H01 \""}},
        {"bytes after a name's end",
         [] {
             Bytes bytes = base();
             bytes[0x58 + 1] = 'X'; // DescriptionIcon is empty: its first byte is zero
             return bytes;
         },
         {"DescriptionIcon: \"\" (00 00 00 00 00 00 00 00) -> \"\" (00 58 00 00 00 00 00 00)"}},
        {"a bit",
         [] { return withField(0x18, 4, 0x4C); },
         {"Flags: 0x44 (Droppable|Magical) -> 0x4C (Droppable|Displayable|Magical)"}},
        {"a string number",
         [] { return withField(0x0C, 4, 0xFFFFFFFF); },
         {"IdentifiedName: 0 -> none"}},
        {"an ability's field",
         [] { return withField(0xAA + 0x16, 1, 10); },
         {"ability[2].DiceSides: 6 -> 10"}},
        {"an ability's effect's field",
         [] { return withField(0x142 + 0x04, 4, 7); },
         {"ability[1].effect[1].Param1: 5 -> 7"}},
        {"an equipped effect's code and timing",
         [] {
             Bytes bytes = withField(0xE2, 2, 15);
             put(bytes, 0xE2 + 0x0C, 1, 1);
             return bytes;
         },
         {"effect[1].Opcode: 0 (AC bonus) -> 15 (Dexterity bonus)",
          "effect[1].TimingMode: 2 (Instant/While equipped) -> 1 (Instant/Permanent)"}},
        {"an effect added",
         [] {
             return reshaped([](ItemShape& s) {
                 insertEffect(s, EffectOwner::ofAbility(1), 2, effect(12, 2, 9, 0));
             });
         },
         {"+ ability[1].effect[2] (Opcode=12 Target=2 Param1=9 Probability1=100)"}},
        {"an effect removed",
         [] {
             return reshaped(
                 [](ItemShape& s) { removeEffects(s, EffectOwner::equippedEffects(), {1}); });
         },
         {"- effect[1] (Opcode=0 Target=1 Param1=2 TimingMode=2 Probability1=100)"}},
        {"an effect moved",
         [] {
             return reshaped(
                 [](ItemShape& s) { moveEffect(s, EffectOwner::equippedEffects(), 1, 2); });
         },
         {"~ effect[1] moved to 2"}},
        {"an ability added",
         [] {
             return reshaped([](ItemShape& s) {
                 insertAbility({blankAbility(), {blankEffect(EffectOwner::ofAbility(3))}}, s, 3);
             });
         },
         {"+ ability[3] (AttackType=1 Location=1 TargetType=1 Range=1)",
          "+ ability[3].effect[1] (Opcode=0 Target=2 Probability1=100)"}},
        {"an ability removed",
         [] { return reshaped([](ItemShape& s) { removeAbility(s, 1); }); },
         {"- ability[1] (AttackType=1 DiceSides=8 DiceThrown=1)",
          "- ability[1].effect[1] (Opcode=12 Target=2 Param1=5 Probability1=100)"}},
        {"an ability added before one that changed",
         [] {
             return reshaped([](ItemShape& s) {
                 s.abilities[0].header[0x16] = 12;
                 insertAbility({blankAbility(), {}}, s, 1);
             });
         },
         {"+ ability[1] (AttackType=1 Location=1 TargetType=1 Range=1)",
          "ability[1].DiceSides: 8 -> 12 (now at ability[2])"}},
        {"bytes after the last structure",
         [] {
             Bytes bytes = base();
             bytes.resize(bytes.size() + 12, 0xEE);
             return bytes;
         },
         {"* bytes after the last structure: none -> 12 bytes"}},
        {"the same structures placed otherwise",
         [] {
             // The equipped effects' run and ability 1's swap places in the effect table.
             Bytes bytes = base();
             const Bytes equipped(bytes.begin() + 0xE2, bytes.begin() + 0x142);
             const Bytes first(bytes.begin() + 0x142, bytes.begin() + 0x172);
             std::copy(first.begin(), first.end(), bytes.begin() + 0xE2);
             std::copy(equipped.begin(), equipped.end(), bytes.begin() + 0x112);
             put(bytes, 0x6E, 2, 1);        // EquippedEffectsIndex
             put(bytes, 0x72 + 0x20, 2, 0); // ability[1].EffectIndex
             return bytes;
         },
         // The fields that say where the structures lie are named.
         {"* EquippedEffectsIndex: 0 -> 1", "* ability[1].EffectIndex: 2 -> 0"}},
        {"identical", [] { return base(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemDiff diff = diffItems(base(), c.after());
        EXPECT_EQ(linesOf(diff), c.lines);
        EXPECT_EQ(diff.identical(), c.lines.empty());
        EXPECT_TRUE(diff.irregularBefore.empty());
        EXPECT_TRUE(diff.irregularAfter.empty());
    }
}

TEST(ItemDiff, EachChangeKeepsItsPlacesAndValuesApart) {
    const ItemDiff moved = diffItems(base(), reshaped([](ItemShape& s) {
                                         moveEffect(s, EffectOwner::equippedEffects(), 1, 2);
                                     }));
    ASSERT_EQ(moved.changes.size(), 1u);
    EXPECT_EQ(moved.changes[0],
              (Change{ChangeKind::Moved, "effect[1]", "", "", "", "effect[2]", 2}));

    const ItemDiff field = diffItems(base(), withField(0xAA + 0x16, 1, 10));
    ASSERT_EQ(field.changes.size(), 1u);
    EXPECT_EQ(field.changes[0],
              (Change{ChangeKind::Field, "ability[2]", "DiceSides", "6", "10", "", 0}));
    EXPECT_EQ(field.changes[0].address(), "ability[2].DiceSides");
}

TEST(ItemDiff, EffectNamesFollowTheGameKind) {
    const Bytes after = withField(0xE2, 2, 200);
    EXPECT_EQ(linesOf(diffItems(base(), after)),
              std::vector<std::string>{
                  "effect[1].Opcode: 0 (AC bonus) -> 200 (Bounce by spell level (decrementing))"});
    // Baldur's Gate has no code 200: it is shown by its number; the code it has is named as
    // the effect table names it.
    EXPECT_EQ(linesOf(diffItems(base(), after, game::GameKind::BaldursGate)),
              std::vector<std::string>{"effect[1].Opcode: 0 (Armour class bonus) -> 200"});
}

// A changed parameter is also read by what it means, part by part, where both items give the
// effect the same code; its line stays as it was.
TEST(ItemDiff, ChangedParametersAreAlsoReadByTheirMeaning) {
    // Ability 1's effect (code 12, at 0x142) does crushing damage, normal.
    const struct {
        const char* what;
        std::function<Bytes()> after;
        game::GameKind chosen;
        std::vector<std::string> lines;
        std::vector<MeaningChange> meanings;
    } cases[] = {
        {"a split field's upper half",
         [] { return withField(0x142 + 0x08, 4, 0x80000); },
         game::GameKind::Unknown,
         {"ability[1].effect[1].Param2: 0 -> 524288"},
         {{0, "ability[1].effect[1]", "damage type", "crushing", "fire"}}},
        {"both halves",
         [] { return withField(0x142 + 0x08, 4, 0x20002); },
         game::GameKind::Unknown,
         {"ability[1].effect[1].Param2: 0 -> 131074"},
         {{0, "ability[1].effect[1]", "damage type", "crushing", "cold"},
          {0, "ability[1].effect[1]", "mode", "normal", "set to percentage"}}},
        {"a name of the kind chosen",
         [] { return withField(0x142 + 0x08, 4, 0x40000000); },
         game::GameKind::BaldursGate2,
         {"ability[1].effect[1].Param2: 0 -> 1073741824"},
         {{0, "ability[1].effect[1]", "damage type", "crushing", "disease"}}},
        {"a code changed with it",
         [] {
             Bytes bytes = withField(0x142, 2, 0);
             put(bytes, 0x142 + 0x08, 4, 8);
             return bytes;
         },
         game::GameKind::Unknown,
         {"ability[1].effect[1].Opcode: 12 (Damage) -> 0 (AC bonus)",
          "ability[1].effect[1].Param2: 0 -> 8"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemDiff diff = diffItems(base(), c.after(), game::GameKind::Unknown, c.chosen);
        EXPECT_EQ(linesOf(diff), c.lines);
        EXPECT_EQ(diff.meanings, c.meanings);
    }
    EXPECT_EQ(meaningLine({0, "effect[2]", "damage type", "fire", "cold"}),
              "effect[2] damage type: fire -> cold");
}

// A file cut off inside its last effect: its shape cannot be changed, but it still compares by
// the structures the game finds, and the comparison keeps why the item is irregular.
TEST(ItemDiff, AnIrregularItemComparesByTheStructuresFound) {
    Bytes cut = base();
    cut.resize(cut.size() - 20);
    ASSERT_FALSE(readShape(cut).ok());
    const ItemDiff diff = diffItems(base(), cut);
    EXPECT_EQ(linesOf(diff),
              (std::vector<std::string>{
                  "ability[2].effect[1].DiceThrown: 0 -> <past the end of the file>",
                  "ability[2].effect[1].DiceSides: 0 -> <past the end of the file>",
                  "ability[2].effect[1].SavingThrowType: 0x0 -> <past the end of the file>",
                  "ability[2].effect[1].SavingThrowBonus: 0 -> <past the end of the file>",
                  "ability[2].effect[1].Special: 0 -> <past the end of the file>"}));
    EXPECT_TRUE(diff.irregularBefore.empty());
    ASSERT_EQ(diff.irregularAfter.size(), 1u);
    EXPECT_EQ(diff.irregularAfter[0].field, "ability[2].effect[1]");
    EXPECT_EQ(irregularityNotes(diff, "the original", "this item"),
              (std::vector<std::string>{
                  "this item: ability[2].effect[1]: reaches past the end of the 398-byte file "
                  "(0x172 to 0x1A2)",
                  "The structures of an irregular item are compared as the game finds them; what "
                  "lies past the end of its file is shown as such."}));
}

// Bytes that are no item at all still give a difference that is not empty.
TEST(ItemDiff, AnyTwoDifferentFilesDiffer) {
    const Bytes junk{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 't', 'e', 'm'};
    const ItemDiff diff = diffItems(base(), junk);
    EXPECT_FALSE(diff.identical());
    EXPECT_EQ(diff.changes.front(),
              (Change{ChangeKind::Field, "", "Signature", "\"ITM \"", "\"not \"", "", 0}));
    EXPECT_TRUE(diffItems(junk, junk).identical());
    EXPECT_FALSE(diffItems(junk, Bytes{'n'}).identical());
}

// An ability's flags are four bytes in ITM V1 and two in ITM V2.0 (the next two are its attack
// kind): the same flags in both are no change, other flags are. Found by fuzz_itemdiff
// (tests/fuzz/corpus/itemdiff/v1-v2-ability-flags), which saw "ability[1].Flags: 0x0 -> 0x0".
TEST(ItemDiff, AFieldOfAnotherWidthInTheOtherLayoutComparesByValue) {
    const auto item = [](std::string_view signature, std::int64_t header, std::int32_t flags) {
        test::ItemBuilder b(static_cast<std::size_t>(header + 56));
        b.raw(0, signature).i32(0x64, static_cast<std::int32_t>(header)).i16(0x68, 1);
        b.i32(0x6A, static_cast<std::int32_t>(header + 56));
        b.u8(header, 1).i32(header + 0x26, flags);
        return b.bytes();
    };
    const Bytes v1 = item("ITM V1  ", 0x72, 0x4);
    const std::vector<std::string> layoutLines{
        "Version: \"V1  \" -> \"V2.0\"",
        "Unknown72: (no such field in this layout) -> 0",
        "Unknown76: (no such field in this layout) -> 0",
        "Unknown7A: (no such field in this layout) -> 0",
        "Unknown7E: (no such field in this layout) -> 0",
        "ability[1].AttackKind: (no such field in this layout) -> 0 (Normal)"};
    EXPECT_EQ(linesOf(diffItems(v1, item("ITM V2.0", 0x82, 0x4))), layoutLines);
    std::vector<std::string> withFlags = layoutLines;
    withFlags.insert(withFlags.end() - 1, "ability[1].Flags: 0x4 (Damage strength bonus) -> 0x0");
    EXPECT_EQ(linesOf(diffItems(v1, item("ITM V2.0", 0x82, 0x0))), withFlags);
}

} // namespace
} // namespace varnholt::item
