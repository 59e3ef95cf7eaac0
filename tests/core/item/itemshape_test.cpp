// The shape of an item: read from any bytes, changed by structural edits, written in the
// standard layout and checked.

#include "item/itemlayout.h"
#include "item/itemshape.h"
#include "support/itembuilder.h"
#include "support/shapecases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace varnholt::item {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::int64_t number(const Bytes& bytes, std::int64_t at, int width) {
    std::int64_t value = 0;
    for (int k = width - 1; k >= 0; --k)
        value = (value << 8) | bytes.at(static_cast<std::size_t>(at + k));
    return value;
}

using test::effectOf;
using test::shapeOf;
using test::written;

// Two abilities at 0x72 and 0xAA, the equipped effect at 0xE2, ability 1's at 0x112, ability
// 2's at 0x142: the offsets, indices and counts after each edit, literally.
TEST(ItemShape, EditsRecomputeEveryOffsetIndexAndCount) {
    const Bytes original = test::ItemBuilder::twoAbilitiesThreeEffects().bytes();
    struct Case {
        const char* what;
        std::function<std::string(ItemShape&)> edit;
        std::int64_t length, effectsOffset, abilityCount, equippedCount;
        std::vector<std::pair<std::int64_t, std::int64_t>> runs; ///< index, count per ability
    };
    const std::vector<Case> cases{
        {"equipped effect added",
         [](ItemShape& s) { return insertEffect(s, EffectOwner{}, 2, effectOf(5)); },
         0x172 + 48,
         0xE2,
         2,
         2,
         {{2, 1}, {3, 1}}},
        {"effect added to ability 1",
         [](ItemShape& s) { return insertEffect(s, EffectOwner::ofAbility(1), 1, effectOf(5)); },
         0x172 + 48,
         0xE2,
         2,
         1,
         {{1, 2}, {3, 1}}},
        {"equipped effect removed",
         [](ItemShape& s) { return removeEffects(s, EffectOwner{}, {1}); },
         0x172 - 48,
         0xE2,
         2,
         0,
         {{0, 1}, {1, 1}}},
        {"ability 1 removed",
         [](ItemShape& s) { return removeAbility(s, 1); },
         0x172 - 56 - 48,
         0xAA,
         1,
         1,
         {{1, 1}}},
        {"blank ability added at the end",
         [](ItemShape& s) {
             return insertAbility({blankAbility(), {}}, s, 3);
         },
         0x172 + 56,
         0x11A,
         3,
         1,
         {{1, 1}, {2, 1}, {3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemShape shape = shapeOf(original);
        ASSERT_EQ(c.edit(shape), "");
        const Bytes bytes = written(shape);
        EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), c.length);
        EXPECT_EQ(number(bytes, 0x64, 4), 0x72);
        EXPECT_EQ(number(bytes, 0x68, 2), c.abilityCount);
        EXPECT_EQ(number(bytes, 0x6A, 4), c.effectsOffset);
        EXPECT_EQ(number(bytes, 0x6E, 2), 0);
        EXPECT_EQ(number(bytes, 0x70, 2), c.equippedCount);
        for (std::size_t n = 0; n < c.runs.size(); ++n) {
            const std::int64_t at = 0x72 + 56 * static_cast<std::int64_t>(n);
            EXPECT_EQ(number(bytes, at + 0x20, 2), c.runs[n].first) << "ability " << n + 1;
            EXPECT_EQ(number(bytes, at + 0x1E, 2), c.runs[n].second) << "ability " << n + 1;
        }
    }
}

TEST(ItemShape, EffectsKeepTheirOrderAndMoveOnlyWhenMoved) {
    ItemShape shape = shapeOf(test::ItemBuilder::twoAbilitiesThreeEffects().bytes());
    shape.equipped = {effectOf(1), effectOf(2), effectOf(3), effectOf(4)};
    ASSERT_EQ(removeEffects(shape, EffectOwner{}, {3, 1}), "");
    EXPECT_EQ(shape.equipped, (std::vector<Block>{effectOf(2), effectOf(4)}));
    ASSERT_EQ(insertEffect(shape, EffectOwner{}, 2, effectOf(9)), "");
    EXPECT_EQ(shape.equipped, (std::vector<Block>{effectOf(2), effectOf(9), effectOf(4)}));
    ASSERT_EQ(moveEffect(shape, EffectOwner{}, 1, 3), "");
    EXPECT_EQ(shape.equipped, (std::vector<Block>{effectOf(9), effectOf(4), effectOf(2)}));
    // Written and read again, the order is the one the edits made.
    EXPECT_EQ(shapeOf(written(shape)).equipped, shape.equipped);
}

TEST(ItemShape, RefusesWhatTheShapeDoesNotHaveAndLeavesItAsItWas) {
    const ItemShape original = shapeOf(test::ItemBuilder::twoAbilitiesThreeEffects().bytes());
    struct Case {
        std::function<std::string(ItemShape&)> edit;
        std::string refusal;
    };
    const std::vector<Case> cases{
        {[](ItemShape& s) { return insertEffect(s, EffectOwner::ofAbility(3), 1, effectOf(1)); },
         "the item has no ability[3] (it has 2 abilities)"},
        {[](ItemShape& s) { return insertEffect(s, EffectOwner{}, 3, effectOf(1)); },
         "there is 1 equipped effect: a new one goes at a position from 1 to 2"},
        {[](ItemShape& s) { return insertEffect(s, EffectOwner{}, 1, Block(47)); },
         "an effect block is 48 bytes, not 47"},
        {[](ItemShape& s) { return removeEffects(s, EffectOwner::ofAbility(1), {2}); },
         "no effect 2: ability[1] has 1 effect"},
        {[](ItemShape& s) {
             return removeEffects(s, EffectOwner{}, {1, 1});
         },
         "effect 1 is named twice"},
        {[](ItemShape& s) { return moveEffect(s, EffectOwner{}, 1, 0); },
         "no effect 0: there is 1 equipped effect"},
        {[](ItemShape& s) { return removeAbility(s, 0); },
         "the item has no ability[0] (it has 2 abilities)"},
        {[](ItemShape& s) {
             return insertAbility({blankAbility(), {}}, s, 4);
         },
         "the item has 2 abilities: a new one goes at a position from 1 to 3"},
        {[](ItemShape& s) {
             s.equipped.assign(65533, effectOf(1));
             return insertEffect(s, EffectOwner{}, 1, effectOf(1));
         },
         "the item has 65535 effects, as many as its 16-bit counts and indices hold"},
    };
    for (const Case& c : cases) {
        ItemShape shape = original;
        EXPECT_EQ(c.edit(shape), c.refusal);
        if (shape.equipped.size() < 1000) {
            EXPECT_EQ(shape, original) << c.refusal;
        }
    }
}

TEST(ItemShape, AnItemWhoseLayoutIsIrregularIsNotReshaped) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string refusal;
    };
    auto shared = test::ItemBuilder::twoAbilitiesThreeEffects();
    shared.i16(0xAA + 0x20, 1); // ability 2's effects start where ability 1's do
    auto past = test::ItemBuilder::twoAbilitiesThreeEffects();
    past.i16(0xAA + 0x1E, 2);
    Bytes other = test::ItemBuilder::twoAbilitiesThreeEffects().bytes();
    other[6] = '.';
    other[7] = '1';
    const std::vector<Case> cases{
        {"effects shared", shared.bytes(),
         "ability[2].EffectIndex: the effects of ability[2] share block 2 of the effect table with "
         "the effects of ability[1]; the item's shape is changed only once that is mended"},
        {"past the end", past.bytes(),
         "ability[2].effect[2]: lies past the end of the 370-byte file (at 0x172); the item's "
         "shape is changed only once that is mended"},
        {"another layout", other,
         "an item of another game's layout (ITM V1.1): its effects and abilities are not added "
         "or removed here"},
        {"no item", Bytes{'X', 'Y'}, "not an item file (ITM V1): its shape cannot be changed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readShape(c.bytes).error, c.refusal) << c.what;
}

// Bytes no structure owns: after the last structure they stay after the last effect; between
// structures the new layout has no place for them, and the shape lists them.
TEST(ItemShape, UnownedBytesAreKeptAtTheEndOrListedAsDropped) {
    auto builder = test::ItemBuilder::twoAbilitiesThreeEffects();
    builder.resize(0x172 + 12, 0xEE);
    ItemShape tail = shapeOf(builder.bytes());
    EXPECT_TRUE(tail.dropped.empty());
    EXPECT_EQ(tail.trailing, Bytes(12, 0xEE));
    ASSERT_EQ(insertEffect(tail, EffectOwner{}, 1, effectOf(3)), "");
    const Bytes longer = written(tail);
    EXPECT_EQ(Bytes(longer.end() - 12, longer.end()), Bytes(12, 0xEE));

    // The abilities 12 bytes behind the header, the effect table moved on by as much.
    auto gap = test::ItemBuilder::withLayout(1, 1);
    Bytes bytes = gap.bytes();
    bytes.insert(bytes.begin() + 0x72, 12, 0xAB);
    bytes[0x64] = 0x7E;
    bytes[0x6A] = static_cast<std::uint8_t>(0x7E + 56);
    bytes[0x70] = 1;
    const ItemShape shape = shapeOf(bytes);
    EXPECT_EQ(shape.dropped, std::vector<std::string>{
                                 "12 bytes between the header and the abilities (0x72 to 0x7E)"});
    EXPECT_EQ(written(shape).size(), bytes.size() - 12);
}

// The equipped effects behind the abilities' in the file: written in the standard order.
TEST(ItemShape, AnotherOrderOfTheEffectTableIsWrittenInTheStandardOne) {
    auto builder = test::ItemBuilder::twoAbilitiesThreeEffects();
    builder.i16(0x6E, 2).i16(0x72 + 0x20, 0).i16(0xAA + 0x20, 1);
    builder.raw(0xE2, std::string(48, 'a')).raw(0x112, std::string(48, 'b'));
    builder.raw(0x142, std::string(48, 'e'));
    const ItemShape shape = shapeOf(builder.bytes());
    EXPECT_EQ(shape.equipped, std::vector<Block>{Block(48, 'e')});
    const Bytes bytes = written(shape);
    EXPECT_EQ(Bytes(bytes.begin() + 0xE2, bytes.begin() + 0x112), Bytes(48, 'e'));
    EXPECT_EQ(number(bytes, 0x6E, 2), 0);
    EXPECT_EQ(number(bytes, 0x72 + 0x20, 2), 1);
    EXPECT_EQ(number(bytes, 0xAA + 0x20, 2), 2);
}

TEST(ItemShape, TheCheckNamesWhatTheNewBytesGotWrong) {
    const ItemShape shape = shapeOf(test::ItemBuilder::twoAbilitiesThreeEffects().bytes());
    const Bytes good = writeShape(shape);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        std::string failure;
    };
    const std::vector<Case> cases{
        {"a byte of a field", [](Bytes& b) { b[0xAA + 0x16] = 9; },
         "ability[2].DiceSides is 9 where 0 was written"},
        {"an index", [](Bytes& b) { b[0xAA + 0x20] = 1; },
         "ability[2].EffectIndex: the effects of ability[2] share block 2 of the effect table "
         "with the effects of ability[1]"},
        {"a count", [](Bytes& b) { b[0x70] = 0; }, "EquippedEffectsCount is 0 where 1 was meant"},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 1); },
         "the file is 369 bytes long where 370 were written"},
        {"an effect", [](Bytes& b) { b[0x142 + 4] = 7; },
         "ability[2].effect[1].Param1 is 7 where 0 was written"},
    };
    EXPECT_TRUE(checkShape(good, shape).empty());
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.spoil(bytes);
        const auto failures = checkShape(bytes, shape);
        ASSERT_FALSE(failures.empty()) << c.what;
        EXPECT_EQ(failures.front(), c.failure) << c.what;
    }
}

TEST(ItemShape, EffectsTravelAsTextExactly) {
    Block effect = blankEffect(EffectOwner::ofAbility(1));
    effect[0] = 12;
    effect[4] = 0xFB; // Param1 = -5
    effect[5] = effect[6] = effect[7] = 0xFF;
    const std::string name = "SPWI103";
    std::copy(name.begin(), name.end(), effect.begin() + 0x14);
    const std::string line = effectText(effect);
    EXPECT_EQ(line.substr(0, 99), "Opcode=12 Target=2 Power=0 Param1=-5 Param2=0 TimingMode=0 "
                                  "Resistance=0 Duration=0 Probability1=100");
    EXPECT_NE(line.find(" Resource=SPWI103 "), std::string::npos);

    // A name with bytes after its end, and a byte no name may hold: the copy is exact.
    Block odd = effect;
    odd[0x14 + 7] = 'Z';
    odd[0x14 + 1] = ' ';
    const auto back = effectsFromText(effectText(effect) + "\n\n" + effectText(odd) + "\n");
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value, (std::vector<Block>{effect, odd}));

    // Fields named over the bytes win; without bytes the pairs go over a blank effect.
    const auto edited = effectsFromText(effectText(effect) + " Param2=3");
    ASSERT_TRUE(edited.ok()) << edited.error;
    EXPECT_EQ(edited.value[0][8], 3);
    const auto made = effectFromPairs(blankEffect(EffectOwner{}),
                                      std::vector<std::string>{"opcode=Damage", "Param1=4"});
    ASSERT_TRUE(made.ok()) << made.error;
    EXPECT_EQ(made.value[0], 12);
    EXPECT_EQ(made.value[2], 1); // the wearer
    EXPECT_EQ(made.value[4], 4);

    EXPECT_EQ(effectsFromText("Opcode=12 Colour=3").error,
              "line 1: no field \"Colour\" in an effect");
    EXPECT_EQ(effectsFromText("Opcode 12").error, "line 1: \"Opcode\": give a field as NAME=VALUE");
    EXPECT_EQ(effectsFromText(" \n").error, "the text holds no effect");
}

} // namespace
} // namespace varnholt::item
