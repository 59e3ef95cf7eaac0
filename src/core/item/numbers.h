#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnholt {

/// The number typed into a box, as a 16-bit signed value: an optional sign, digits and an
/// optional fraction after a '.', with blanks around it ignored. The fraction is rounded to the
/// nearest integer, a half going to the even neighbour (12.5 gives 12, 13.5 gives 14).
/// Anything else, or a value outside -32768..32767, is refused (nullopt). The result does not
/// depend on the locale.
std::optional<std::int16_t> parseNumberBox(std::string_view text);

/// The same conversion for a box whose field holds `min`..`max` (a byte, an unsigned 32-bit
/// figure): the text's rounded value, or nullopt when it is no number or lies outside.
std::optional<std::int64_t> parseNumberBox(std::string_view text, std::int64_t min,
                                           std::int64_t max);

/// numerator / denominator (denominator > 0), rounded to the nearest integer with a half going
/// to the even neighbour; exact for every 64-bit input.
std::int64_t divideRoundHalfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace varnholt
