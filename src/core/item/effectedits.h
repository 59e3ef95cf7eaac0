#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "effects/effectmeaning.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// An effect's parameters by what they mean: which field of an effect block holds which of the
/// parameters whose meaning depends on the code, and edits that take the names of a
/// parameter's values.
namespace varnholt::item {

/// An effect field whose meaning depends on the code, and the parameter it holds.
struct ParameterField {
    effects::Slot slot;
    std::string_view name; ///< the field's name in the effect table
};

/// The effect fields that hold a number whose meaning depends on the code, in file order (the
/// resource's name is read and edited as a name).
inline constexpr std::array<ParameterField, 3> ParameterFields{{
    {effects::Slot::Param1, "Param1"},
    {effects::Slot::Param2, "Param2"},
    {effects::Slot::Special, "Special"},
}};

/// The parameter an effect field holds, by the field's name in any case; nothing for the
/// fields not in ParameterFields.
std::optional<effects::Slot> slotOfField(std::string_view fieldName);

/// The effect block that starts at `at` of a file, where the file holds it whole; nothing for
/// a cut one.
std::optional<effects::EffectBlock> effectBlockAt(std::span<const std::uint8_t> file,
                                                  std::int64_t at);

/// The number a block holds in the field of a parameter (Param1, Param2 or Special).
std::uint32_t parameterValue(const effects::EffectBlock& block, effects::Slot slot);

/// The number that the names in `value` make for the parameter in `slot` of the effect
/// `meaning` (parseParam: "fire|set-to-value"); nothing when the code does not use the
/// parameter. A name the parameter does not take is refused as "FIELD (MEANING of EFFECT):
/// why", FIELD being `field`.
std::optional<Outcome<std::uint32_t>> parameterFromNames(const effects::EffectCode& meaning,
                                                         effects::Slot slot, std::string_view field,
                                                         std::string_view value);

/// The edit of each assignment (ADDRESS, VALUE), in order, as makeEdit makes it; where the
/// address is an effect's Param1, Param2 or Special and the value no number, the value is the
/// names of the parameter's values as the effect's code means them in `kind` (parseParam:
/// "fire|set-to-value"), the code being the one these assignments give the effect, else the
/// one the file holds. A name the parameter does not take is refused with the names it takes.
std::vector<Outcome<Edit>>
makeEdits(std::span<const std::uint8_t> file, const ItemLayout& layout,
          std::span<const std::pair<std::string, std::string>> assignments, game::GameKind kind);

} // namespace varnholt::item
