/*
 * Turns typed text into integers and divides integers, both rounding a half to the even neighbour.
 * The 16-bit parser only supplies its limits to the ranged one, which works left to right: blanks,
 * sign, integer digits, fraction, then rounding and the range test. It uses integer arithmetic
 * throughout, so no floating-point error can tip a half.
 */
#include "item/numbers.h"

#include <algorithm>
#include <limits>

namespace varnholt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<std::int16_t> parseNumberBox(std::string_view text) {
    // The ranged overload has already refused whatever does not fit 16 bits, so the cast below
    // loses nothing.
    const auto value = parseNumberBox(text, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max());
    if (!value)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<std::int64_t> parseNumberBox(std::string_view text, std::int64_t min,
                                           std::int64_t max) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // Once the integer part passes this bound the value is out of range whatever follows, so
    // the magnitude is capped there instead of overflowing on long digit strings.
    constexpr std::int64_t Cap = 100'000'000'000;
    std::int64_t magnitude = 0;
    std::size_t i = 0;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        anyDigit = true;
        magnitude = std::min(Cap, magnitude * 10 + (text[i] - '0'));
    }

    // The fraction decides only the rounding: below, at or above one half.
    int versusHalf = -1;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            anyDigit = true;
        const std::string_view fraction = text.substr(fractionStart, i - fractionStart);
        if (!fraction.empty()) {
            // The first fraction digit settles it unless it is 5: "2.50" has only zeros after the
            // 5 and is a half, "2.51" is above.
            if (fraction[0] > '5')
                versusHalf = 1;
            else if (fraction[0] == '5')
                versusHalf = fraction.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1;
        }
    }
    // "5." and ".5" pass, while "." has no digit and "- 5" stops at the inner blank.
    if (!anyDigit || i != text.size())
        return std::nullopt;

    // Rounding precedes the sign and the range test: "-13.5" gives -14, and "32767.5" becomes
    // 32768, which a 16-bit box refuses.
    if (versusHalf > 0 || (versusHalf == 0 && magnitude % 2 == 1))
        magnitude = std::min(Cap, magnitude + 1);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::int64_t divideRoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) { // floor division, so the remainder lies in [0, denominator)
        --quotient;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    // -5 / 2 arrives as quotient -3, remainder 1: a half with an odd quotient, so it moves up to
    // -2. The test is != 0 because an odd negative quotient leaves -1.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace varnholt
