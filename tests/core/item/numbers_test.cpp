#include "item/numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace varnholt {
namespace {

TEST(NumberBox, ConvertsTextToA16BitValueOrRefusesIt) {
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-5", -5},
        {"+7", 7},
        {"  30000 ", 30000},
        {"\t12\t", 12},
        {"007", 7},
        {"12.5", 12}, // halves go to the even neighbour
        {"13.5", 14},
        {"-12.5", -12},
        {"-13.5", -14},
        {"0.5", 0},
        {"1.5", 2},
        {".5", 0},
        {"12.", 12},
        {"12.49999", 12},
        {"12.50001", 13},
        {"12.500000000000000000001", 13},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.4", 32767},
        {"32767.5", std::nullopt}, // rounds to 32768
        {"-32768.5", -32768},      // even
        {"-32769", std::nullopt},
        {"32768", std::nullopt},
        {"40000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"&H10", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt}, // a full-width digit is no digit here
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseNumberBox(text), expected) << '"' << text << '"';
}

TEST(DivideRoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        std::int64_t num, den, quotient;
    };
    const Case cases[] = {
        {96, 48, 2},  {120, 48, 2},  {168, 48, 4},  {121, 48, 3}, {119, 48, 2},
        {-24, 48, 0}, {-72, 48, -2}, {-25, 48, -1}, {0, 48, 0},   {-120, 48, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(divideRoundHalfEven(c.num, c.den), c.quotient) << c.num << " / " << c.den;
}

} // namespace
} // namespace varnholt
