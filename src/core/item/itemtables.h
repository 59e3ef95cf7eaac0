#pragma once

#include "item/itemdocument.h"

#include <cstdint>
#include <span>
#include <string_view>

/// Every field of the three structures of an item file (the header, the ability headers and the
/// effect blocks), one table per structure and layout. The tables drive reading, showing,
/// writing, the command line and the problem list. Offsets are from the start of the structure.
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

/// The header's fields of a layout, in file order: 0x00-0x71 for ITM V1, followed by the
/// layout's own fields for ITM V1.1 (to 0x99) and ITM V2.0 (to 0x81). NotItem has the ITM V1
/// table.
std::span<const FieldRow> headerFields(ItemFormat format);
/// The 56-byte ability header's fields of a layout, in file order.
std::span<const FieldRow> abilityFields(ItemFormat format);
/// The 48-byte effect block's fields (the same in every layout), in file order.
std::span<const FieldRow> effectFields(ItemFormat format);

/// The size of the header of a layout.
std::int64_t headerSize(ItemFormat format);

/// The row of a field by name (without regard to case), or null.
const FieldRow* findField(std::span<const FieldRow> table, std::string_view name);

/// The row of an ITM V1 header field by its exact name; a name that the table lacks is a
/// programming error (std::out_of_range).
const FieldRow& headerField(std::string_view name);

/// The smallest and largest value a number field of this width and kind holds.
std::int64_t smallestValue(const FieldRow& row);
std::int64_t largestValue(const FieldRow& row);

/// The name of a value of an enumeration or of a bit; empty when it has none.
std::string_view valueName(const FieldRow& row, std::int64_t value);

/// The item's signature and version as ITM V1.1 and V2.0 have them, and the file's layout from
/// its first 8 bytes (fewer bytes: NotItem).
ItemFormat formatOfSignature(std::span<const std::uint8_t> first8);

} // namespace varnholt::item
