#pragma once

#include "item/fieldtables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnholt::game {

/// A string number that names no string ("none" in the game's files).
inline constexpr std::uint32_t NoString = 0xFFFFFFFFu;

/// What a list of items and a window's title show of an item: its names and descriptions by
/// string number, its type, price and inventory icon. Read from the header that every item
/// layout shares (ITM V1, V1.1 and V2.0 hold these fields at the same places).
struct ItemSummary {
    std::uint32_t unidentifiedName = NoString;        ///< 0x08
    std::uint32_t identifiedName = NoString;          ///< 0x0C
    std::uint16_t type = 0;                           ///< 0x1C
    std::uint32_t price = 0;                          ///< 0x34
    std::string inventoryIcon;                        ///< 0x3A, up to 8 characters
    std::uint32_t unidentifiedDescription = NoString; ///< 0x50
    std::uint32_t identifiedDescription = NoString;   ///< 0x54
};

/// The summary of an item file's bytes; nullopt when they do not start with "ITM ". A field the
/// bytes end before is left as "none" (or 0, or empty).
std::optional<ItemSummary> summarizeItem(std::span<const std::uint8_t> bytes);

/// The bytes summarizeItem reads: every field it takes lies before this offset.
inline constexpr auto ItemSummaryBytes = [] {
    const item::FieldRow& last = item::rowNamed(item::tables::HeaderV1, "IdentifiedDescription");
    return static_cast<std::size_t>(last.offset + last.width);
}();

/// The item type (0x1C) as a word for a list ("Sword", "Armor", "Ring"), from the item types of
/// the format documentation; "Type N" for a number it gives no name.
std::string itemTypeWord(std::uint16_t type);

} // namespace varnholt::game
