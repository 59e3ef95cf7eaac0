#include "item/itemsummary.h"

#include "item/fieldvalues.h"
#include "item/itemtables.h"

#include <algorithm>

namespace varnholt::game {

std::optional<ItemSummary> summarizeItem(std::span<const std::uint8_t> bytes) {
    // Every layout's signature starts with the same word ("ITM "), its version following.
    const auto signatureWidth = static_cast<std::size_t>(item::headerField("Signature").width);
    const std::string_view kind = item::ItemLayouts.front().signature.substr(0, signatureWidth);
    if (bytes.size() < kind.size() || !std::equal(kind.begin(), kind.end(), bytes.begin()))
        return std::nullopt;
    // Every layout holds these fields where ITM V1 does, so its table serves for all.
    const auto number = [&](std::string_view name, std::uint32_t otherwise) {
        const item::FieldRow& row = item::headerField(name);
        const auto value = item::readNumber(bytes, row.offset, row);
        return value ? static_cast<std::uint32_t>(*value) : otherwise;
    };
    ItemSummary s;
    s.unidentifiedName = number("UnidentifiedName", NoString);
    s.identifiedName = number("IdentifiedName", NoString);
    s.type = static_cast<std::uint16_t>(number("ItemType", 0));
    s.price = number("Price", 0);
    // A name cut by the end of the file keeps the characters that lie inside it.
    const item::FieldRow& icon = item::headerField("InventoryIcon");
    for (std::size_t i = static_cast<std::size_t>(icon.offset);
         i < static_cast<std::size_t>(icon.offset + icon.width) && i < bytes.size() &&
         bytes[i] != 0;
         ++i)
        s.inventoryIcon.push_back(static_cast<char>(bytes[i]));
    while (!s.inventoryIcon.empty() && s.inventoryIcon.back() == ' ')
        s.inventoryIcon.pop_back();
    s.unidentifiedDescription = number("UnidentifiedDescription", NoString);
    s.identifiedDescription = number("IdentifiedDescription", NoString);
    return s;
}

std::string itemTypeWord(std::uint16_t type) {
    if (const std::string_view word = item::itemTypeWord(type); !word.empty())
        return std::string(word);
    return "Type " + std::to_string(type);
}

} // namespace varnholt::game
