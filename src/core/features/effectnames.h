#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The names of the effect codes of Baldur's Gate (with Tales of the Sword Coast) and of its
/// sequel (with Throne of Bhaal): one table, code to a short plain-English name, for the
/// tooltip of the features frame's Effect box. The frame's own captions ("Unknow Effect :N" and
/// the rest) come from the presentation table and are not touched by these names.
///
/// The names live in their own namespace so that they never compete in overload resolution with
/// the presentation's effectName(std::int16_t), which returns the frame's caption instead.
namespace varnholt::effectnames {

/// The name of effect `code` in either game, or nullopt for a code neither game knows
/// (negative, or past the sequel's last code).
std::optional<std::string_view> effectName(std::int32_t code);

/// The tooltip of the Effect box for `code`: "Effect 176: Movement rate bonus (2)", or for a
/// code neither game knows "Effect 999: not an effect of Baldur's Gate or its sequel".
std::string effectTooltip(std::int32_t code);

} // namespace varnholt::effectnames
