#pragma once

#include "item/fieldrow.h"
#include "item/itemdocument.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// Every field of the three structures of an item file (the header, the ability headers and the
/// effect blocks), one table per structure and layout. The tables drive reading, showing,
/// writing, the command line and the problem list. Offsets are from the start of the structure.
namespace varnholt::item {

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

/// An item layout: the signature and version its files start with, and its name in messages.
struct LayoutName {
    ItemFormat format;
    std::string_view signature; ///< the file's first SignatureSize bytes
    std::string_view name;
};

/// The bytes of the signature and version that start an item file.
inline constexpr std::size_t SignatureSize = 8;

/// The three item layouts, the one the editor writes first.
inline constexpr std::array<LayoutName, 3> ItemLayouts{{
    {ItemFormat::V1, "ITM V1  ", "ITM V1"},
    {ItemFormat::V11, "ITM V1.1", "ITM V1.1"},
    {ItemFormat::V20, "ITM V2.0", "ITM V2.0"},
}};

/// The file's layout from its first SignatureSize bytes (fewer bytes: NotItem).
ItemFormat formatOfSignature(std::span<const std::uint8_t> first8);

/// The layout's name ("ITM V1.1"); empty for NotItem.
std::string_view layoutName(ItemFormat format);

/// The word a list of items shows for an item type ("Amulet"); empty for a type the format
/// documentation gives no name.
std::string_view itemTypeWord(std::int64_t type);

} // namespace varnholt::item
