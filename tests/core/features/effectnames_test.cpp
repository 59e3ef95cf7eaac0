#include "features/effectnames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace varnholt::effectnames {
namespace {

struct Row {
    std::int32_t code;
    std::optional<std::string_view> name;
};

// Rows held against the format documentation: the first code, the colour effect, the second
// movement-rate effect, a code whose meaning differs between the two games, the sequel's last
// code and the extension-only code after it, and codes neither game has.
const Row Rows[] = {
    {0, "AC bonus"},
    {7, "Set color"},
    {126, "Movement rate bonus"},
    {176, "Movement rate bonus (2)"},
    {113, "Equip weapon (BG) / No effect (BG2)"},
    {191, "Casting level bonus"},
    {317, "Haste (2)"},
    {318, "Set stat (TobEx only)"},
    {319, std::nullopt},
    {999, std::nullopt},
    {-1, std::nullopt},
    {std::numeric_limits<std::int32_t>::min(), std::nullopt},
    {std::numeric_limits<std::int32_t>::max(), std::nullopt},
};

TEST(EffectNames, NamesTheDocumentedCodesAndNothingElse) {
    for (const Row& row : Rows)
        EXPECT_EQ(effectName(row.code), row.name) << "code " << row.code;
}

TEST(EffectNames, EveryCodeOfTheTwoGamesHasAName) {
    for (std::int32_t code = 0; code <= 318; ++code) {
        const auto name = effectName(code);
        ASSERT_TRUE(name.has_value()) << "code " << code;
        EXPECT_FALSE(name->empty()) << "code " << code;
    }
}

TEST(EffectNames, TooltipGivesTheCodeAndTheNameOrSaysNoGameHasIt) {
    EXPECT_EQ(effectTooltip(176), "Effect 176: Movement rate bonus (2)");
    EXPECT_EQ(effectTooltip(0), "Effect 0: AC bonus");
    EXPECT_EQ(effectTooltip(999), "Effect 999: not an effect of Baldur's Gate or its sequel");
    EXPECT_EQ(effectTooltip(-5), "Effect -5: not an effect of Baldur's Gate or its sequel");
}

} // namespace
} // namespace varnholt::effectnames
