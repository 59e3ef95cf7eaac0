#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "effects/effectcodes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What an effect block does, in the terms of the game it is read for: the sentence a row of the
/// whole item shows, each parameter read part by part, and values typed by their names.
namespace varnholt::effects {

/// The size of an effect block: the same in every layout of an item.
inline constexpr std::size_t EffectBlockSize = 0x30;

/// An effect block's fields as the game reads them.
struct EffectBlock {
    std::uint16_t code = 0;
    std::uint8_t target = 0;
    std::uint8_t power = 0;
    std::uint32_t param1 = 0;
    std::uint32_t param2 = 0;
    std::uint8_t timing = 0;
    std::uint8_t resistance = 0;
    std::uint32_t duration = 0;
    std::uint8_t probability1 = 100;
    std::uint8_t probability2 = 0;
    std::string resource; ///< up to the first zero byte, without surrounding spaces
    std::uint32_t diceThrown = 0;
    std::uint32_t diceSides = 0;
    std::uint32_t savingThrowType = 0;
    std::int32_t savingThrowBonus = 0;
    std::uint32_t special = 0;
};

/// The block whose bytes start at `bytes` (EffectBlockSize of them; a shorter span reads as if
/// zero-filled).
EffectBlock readEffectBlock(std::span<const std::uint8_t> bytes);

/// Whose an effect is: the item's own while it is equipped, or an ability's when it is used.
enum class Owner : std::uint8_t { Equipped, Ability };

/// What a sentence may name from the game; every answer may be nothing.
class NameSource {
public:
    virtual ~NameSource() = default;
    /// The game's name of a resource ("Magic Missile" for SPWI103 of type "SPL").
    virtual std::optional<std::string> resourceName(std::string_view name,
                                                    std::string_view type) const = 0;
    /// The name an IDS file of the game gives a value ("ENEMY" in "EA.IDS").
    virtual std::optional<std::string> idsName(std::string_view file, std::int64_t value) const = 0;
    /// The text of a string number.
    virtual std::optional<std::string> stringText(std::uint32_t strref) const = 0;
};

/// The sentence of an effect for a game kind: what it does, from its fields ("HP damage: 8 fire
/// (set to value)"), then its timing, probability and saving throw where they matter. A code the
/// kind lacks reads "Effect 999 (not an effect of <game>)".
std::string sentence(const EffectBlock& block, game::GameKind kind, Owner owner,
                     const NameSource* names = nullptr);

/// The four fields of a block whose meaning depends on its code.
enum class Slot : std::uint8_t { Param1, Param2, Special, Resource };

/// The table's description of a slot of a code.
const Param& paramOf(const EffectCode& code, Slot slot);

/// One part of a parameter as read: a whole parameter has one part, a split field two (upper,
/// lower), a parameter of bytes one a byte part.
struct ParamPart {
    std::string key;     ///< as queries name it: the meaning in lower case without spaces
    std::string meaning; ///< "damage type"
    std::uint32_t value; ///< the part's own value (a split's upper half shifted down)
    std::string text;    ///< the value by its name where it has one ("fire"), else the number
};

/// A parameter read part by part. An unused parameter, or a resource's (whose value is its
/// name, see readSlot), reads as one part without key or meaning: its number.
std::vector<ParamPart> readParam(const Param& param, std::uint32_t raw,
                                 const NameSource* names = nullptr);

/// The named values one part of a parameter takes, as the part's own values (a split's upper
/// half shifted down): what an editor of that part offers. Empty for a part without names.
std::vector<NamedValue> partChoices(const Param& param, std::size_t part);

/// Whether the named values of a part are bits (a bit set, a split's upper half of bits).
bool partIsBits(const Param& param, std::size_t part);

/// The parameter with one part set to a value of its own and every other bit kept: a split's
/// upper half (part 0) or lower half (part 1), a part of bytes; the whole value otherwise. A
/// value wider than its part is cut to the part.
std::uint32_t withPart(const Param& param, std::uint32_t raw, std::size_t part,
                       std::uint32_t value);

/// A slot of a block read part by part: as readParam, with the IDS file that Param2 chooses
/// where the other parameter names it, and the resource with its name in the game.
std::vector<ParamPart> readSlot(const EffectCode& code, Slot slot, const EffectBlock& block,
                                const NameSource* names = nullptr);

/// The IDS file a parameter's value belongs to in a block: its own, or the one Param2
/// chooses; empty when it is not an IDS value or Param2 names no file.
std::string_view idsFileOf(const EffectCode& code, const Param& param, const EffectBlock& block);

/// A resource as read: its name, then the game's name of it in parentheses where the game
/// gives one ("SPWI103 (Magic Missile)").
std::string resourceText(const Param& param, std::string_view resource,
                         const NameSource* names = nullptr);

/// A parameter as one text: its parts as readParam reads them, joined by '|' (a parameter of
/// bytes with one part ends in '|', so that its text is not taken for the whole number): what
/// parseParam takes back.
std::string paramText(const Param& param, std::uint32_t raw, const NameSource* names = nullptr);

/// The value typed for a parameter: a number (decimal, 0x hex, negative) always; otherwise
/// names of its values, the parts of a split field joined by '|' ("fire|set-to-value"), names
/// of bits joined by '|'. Names are matched without case, with '-', '_' or ' ' alike. An
/// unknown name fails and says which names the parameter takes.
Outcome<std::uint32_t> parseParam(const Param& param, std::string_view text);

/// Whether two names of a value are the same as parseParam matches them: without case, with
/// '-', '_' and ' ' alike ("Set-To-Value" and "set to value").
bool sameName(std::string_view a, std::string_view b);

/// Whether a parameter's value is one its kind names: every value of a number, an IDS value,
/// a resource or an unused parameter; an enumeration's listed value; bits all named; both
/// halves of a split field named; each part of bytes that has names named.
bool valueIsNamed(const Param& param, std::uint32_t raw);

/// The game kind whose meanings are shown: the game in use when there is one; else what the
/// item's layout tells (ITM V1.1: Planescape: Torment, V2.0: Icewind Dale II); else the user's
/// choice; else Baldur's Gate II: Enhanced Edition.
game::GameKind meaningsKind(game::GameKind inUse, std::span<const std::uint8_t> itemFile,
                            game::GameKind chosen = game::GameKind::Unknown);

} // namespace varnholt::effects
