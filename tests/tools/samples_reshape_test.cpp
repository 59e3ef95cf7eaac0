// Each sample item, through every kind of structural edit and its reverse.

#include "item/itemshape.h"
#include "samples.h"
#include "support/shapecases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace varnholt::item {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::effectOf;
using test::shapeOf;
using test::written;

// Each step passes the check and the last gives back the item's own bytes.
TEST(ItemShape, EveryEditAndItsReverseGiveBackEachSampleItem) {
    std::vector<Sample> samples = makeSamples();
    for (const SampleItem& item : sampleGameItems())
        samples.push_back({item.fileName, item.bytes});
    ASSERT_GT(samples.size(), 10u);
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.fileName);
        const ItemShape loaded = shapeOf(sample.bytes);
        EXPECT_TRUE(loaded.dropped.empty());
        EXPECT_EQ(written(loaded), sample.bytes);

        const int abilities = static_cast<int>(loaded.abilities.size());
        struct Step {
            const char* what;
            std::function<std::string(ItemShape&)> edit, reverse;
        };
        std::vector<Step> steps{
            {"equipped effect at the front",
             [](ItemShape& s) { return insertEffect(s, EffectOwner{}, 1, effectOf(99)); },
             [](ItemShape& s) {
                 return removeEffects(s, EffectOwner{}, {1});
             }},
            {"equipped effect at the end",
             [](ItemShape& s) {
                 return insertEffect(s, EffectOwner{}, effectCount(s, EffectOwner{}) + 1,
                                     effectOf(98));
             },
             [](ItemShape& s) {
                 return removeEffects(s, EffectOwner{}, {effectCount(s, EffectOwner{})});
             }},
            {"ability added at the front",
             [](ItemShape& s) {
                 return insertAbility({blankAbility(), {effectOf(97)}}, s, 1);
             },
             [](ItemShape& s) {
                 return removeAbility(s, 1);
             }},
        };
        if (abilities > 0) {
            steps.push_back({"effect of the last ability",
                             [abilities](ItemShape& s) {
                                 return insertEffect(s, EffectOwner::ofAbility(abilities), 1,
                                                     effectOf(96));
                             },
                             [abilities](ItemShape& s) {
                                 return removeEffects(s, EffectOwner::ofAbility(abilities), {1});
                             }});
            steps.push_back({"ability 1 duplicated with its effects",
                             [](ItemShape& s) { return insertAbility(s.abilities[0], s, 2); },
                             [](ItemShape& s) {
                                 return removeAbility(s, 2);
                             }});
        }
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            ItemShape shape = loaded;
            ASSERT_EQ(step.edit(shape), "");
            const Bytes changed = written(shape);
            EXPECT_EQ(static_cast<std::int64_t>(changed.size()), shapeLength(shape));
            ItemShape again = shapeOf(changed);
            ASSERT_EQ(step.reverse(again), "");
            EXPECT_EQ(written(again), sample.bytes);
        }
    }
}

} // namespace
} // namespace varnholt::item
