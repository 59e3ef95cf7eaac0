#pragma once

#include "base/gamekind.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varnholt::effects {

/// The engines whose effect codes differ. Several game kinds share one engine: the classic
/// Baldur's Gate with and without its expansion, the classic Baldur's Gate II with and without
/// Throne of Bhaal, and the Enhanced Editions of Baldur's Gate, Baldur's Gate II and Icewind Dale.
/// Where kinds of one engine differ in a code's values (the portrait icons), a kind has its own
/// variant of that code's row, which effectsFor and describe give it.
enum Engine : std::uint8_t {
    Bg1 = 1U << 0U,
    Bg2 = 1U << 1U,
    Ee = 1U << 2U,
    Iwd1 = 1U << 3U,
    Iwd2 = 1U << 4U,
    Pst = 1U << 5U,
    PstEe = 1U << 6U,
};

/// The engine whose effect codes a game kind uses; 0 for an unknown kind.
std::uint8_t engineOf(game::GameKind kind);

/// What a parameter of an effect holds.
enum class ParamKind : std::uint8_t {
    Unused,      ///< the engine ignores it
    Number,      ///< a plain number, with its unit where it has one
    Enumeration, ///< one of named values
    Bits,        ///< a set of named bits
    Split,       ///< the upper and the lower 16 bits mean different things
    Ids,         ///< a value of one of the game's IDS files
    Resource,    ///< the name of a resource of the game
    Bytes,       ///< bytes of the value hold separate things (a colour's red, green and blue)
};

/// One named value of an enumeration, one named bit (its mask) of a bit set, or one named value
/// of a half of a split field (the upper half's values in place, e.g. 0x80000 for the upper
/// half 8).
struct NamedValue {
    std::uint32_t value;
    std::string_view name;
};

/// One part of a parameter whose bytes hold separate things: the value's bits from firstBit on,
/// bits of them, with its named values where it has them.
struct BytePart {
    std::uint8_t firstBit;
    std::uint8_t bits;
    std::string_view meaning;
    std::span<const NamedValue> values;
};

/// What one parameter of an effect holds.
struct Param {
    ParamKind kind = ParamKind::Unused;
    std::string_view meaning; ///< in a few words, e.g. "amount", "damage type"
    /// A number's unit ("HP", "s", "%", "string reference"), an IDS reference's file name
    /// ("EA.IDS"; empty when another parameter chooses the file), a resource's type ("SPL").
    std::string_view unit;
    std::span<const NamedValue> values; ///< enumeration's values, bits, a split's upper half
    std::span<const NamedValue> lower;  ///< a split field's lower half
    std::string_view lowerMeaning;      ///< what a split field's lower half holds
    bool upperBits = false;             ///< a split field's upper half is a set of bits
    std::span<const BytePart> parts;    ///< the parts of a parameter of bytes, lowest first
};

/// One effect code as one engine or several understand it.
struct EffectCode {
    std::uint16_t code;
    std::uint8_t engines; ///< Engine bits
    std::string_view name;
    Param param1;
    Param param2;
    Param special;
    Param resource;
};

/// Every row of the table, ordered by code; a code has one row per distinct meaning.
std::span<const EffectCode> allEffectCodes();

/// The effect codes a game kind has, ordered by code, one row per code; empty for an unknown
/// kind. Built on first use.
std::span<const EffectCode* const> effectsFor(game::GameKind kind);

/// The meaning of a code in a game kind, or nothing when that game lacks the code.
const EffectCode* describe(std::uint32_t code, game::GameKind kind);

/// The value of a named value list that equals value, or nothing.
std::optional<std::string_view> nameOf(std::span<const NamedValue> values, std::uint32_t value);

} // namespace varnholt::effects
