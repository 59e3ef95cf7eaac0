#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

/// The description of one field of a structure of an item file, and the size of each
/// structure: what the field tables (item/fieldtables.h) are made of.
namespace varnholt::item {

/// How a field's bytes are read.
enum class FieldKind {
    Unsigned,    ///< a little-endian number without sign
    Signed,      ///< a little-endian two's complement number
    Resource,    ///< an 8-byte resource name, ended by a zero byte when shorter
    StringRef,   ///< a number of the game's string table; 0xFFFFFFFF is "none"
    Bits,        ///< a bit set; `values` names the bits (value = bit number)
    Enumeration, ///< a number with named values (`values`)
    EffectCode,  ///< an effect code, named by the game's effect table
    TwoChars,    ///< two characters, space-filled
    Text,        ///< a fixed run of characters (the signature), never written
};

/// True for the kinds read as a number (a plain number, a string number, bits, an enumeration,
/// an effect code); false for names and characters.
constexpr bool isNumeric(FieldKind kind) {
    return kind == FieldKind::Unsigned || kind == FieldKind::Signed ||
           kind == FieldKind::StringRef || kind == FieldKind::Bits ||
           kind == FieldKind::Enumeration || kind == FieldKind::EffectCode;
}

/// A named value of an enumeration, or a named bit of a bit set (value = bit number).
struct NamedValue {
    std::int64_t value;
    std::string_view name;
};

/// One field of a structure.
struct FieldRow {
    std::int64_t offset = 0; ///< from the start of the structure
    int width = 0;           ///< in bytes
    FieldKind kind = FieldKind::Unsigned;
    /// The name a modder reads and the command line takes ("Enchantment", "DiceSides").
    std::string_view name;
    /// The named values or bits; empty for plain numbers, names and texts.
    std::span<const NamedValue> values = {};
    /// Where the meaning differs by game, what it is in which game; empty otherwise.
    std::string_view byGame = {};
    /// For a resource name: the extension of the resource it names ("ITM", "BAM"); empty when
    /// the field may name resources of several types.
    std::string_view resourceType = {};
    /// The field tells where other structures lie (an offset, count or index): changing it
    /// changes what the game reads as abilities or effects.
    bool layout = false;
    /// The field is never written (the signature and version: another value makes the file
    /// another layout or no item at all).
    bool readOnly = false;
    /// A bit set whose set bits name those who may NOT use the item (the usability fields):
    /// shown as "not usable by: …".
    bool setBitsExclude = false;
};

/// The size of each structure in the item layouts.
inline constexpr std::int64_t HeaderSizeV1 = 0x72;
inline constexpr std::int64_t HeaderSizeV11 = 0x9A;
inline constexpr std::int64_t HeaderSizeV20 = 0x82;
inline constexpr std::int64_t AbilitySize = 56;
inline constexpr std::int64_t EffectSize = 48;

/// The row of a table by its exact name. Evaluated at compile time, a name the table lacks
/// does not compile; at run time it is a programming error (std::out_of_range).
constexpr const FieldRow& rowNamed(std::span<const FieldRow> table, std::string_view name) {
    for (const FieldRow& row : table)
        if (row.name == name)
            return row;
    throw std::out_of_range("no field of that name");
}

} // namespace varnholt::item
