#include "game/itemsummary.h"

#include "item/fieldvalues.h"
#include "item/itemtables.h"

#include <array>
#include <cstring>

namespace varnholt::game {

namespace {

/// The item types by number, as a list names them. An empty entry has no known name.
constexpr std::array<std::string_view, 74> TypeWords{{
    "Misc",          // 0x00 books and miscellaneous
    "Amulet",        // 0x01
    "Armor",         // 0x02
    "Belt",          // 0x03
    "Boots",         // 0x04
    "Arrow",         // 0x05
    "Bracers",       // 0x06 bracers and gauntlets
    "Helmet",        // 0x07 headgear
    "Key",           // 0x08
    "Potion",        // 0x09
    "Ring",          // 0x0A
    "Scroll",        // 0x0B
    "Shield",        // 0x0C
    "Food",          // 0x0D
    "Bullet",        // 0x0E
    "Bow",           // 0x0F
    "Dagger",        // 0x10
    "Mace",          // 0x11
    "Sling",         // 0x12
    "Small sword",   // 0x13
    "Large sword",   // 0x14
    "Hammer",        // 0x15
    "Morning star",  // 0x16
    "Flail",         // 0x17
    "Dart",          // 0x18
    "Axe",           // 0x19
    "Quarterstaff",  // 0x1A
    "Crossbow",      // 0x1B
    "Fist weapon",   // 0x1C hand-to-hand weapons
    "Spear",         // 0x1D
    "Halberd",       // 0x1E
    "Bolt",          // 0x1F
    "Cloak",         // 0x20 cloaks and robes
    "Gold",          // 0x21
    "Gem",           // 0x22
    "Wand",          // 0x23
    "Container",     // 0x24
    "Book",          // 0x25
    "Familiar",      // 0x26
    "Tattoo",        // 0x27
    "Lens",          // 0x28
    "Buckler",       // 0x29
    "Candle",        // 0x2A
    "",              // 0x2B
    "Club",          // 0x2C
    "",              // 0x2D
    "",              // 0x2E
    "Large shield",  // 0x2F
    "",              // 0x30
    "Medium shield", // 0x31
    "Note",          // 0x32
    "",              // 0x33
    "",              // 0x34
    "Small shield",  // 0x35
    "",              // 0x36
    "Telescope",     // 0x37
    "Drink",         // 0x38
    "Great sword",   // 0x39
    "Container",     // 0x3A
    "Fur",           // 0x3B
    "Leather armor", // 0x3C
    "Studded armor", // 0x3D
    "Chain mail",    // 0x3E
    "Splint mail",   // 0x3F
    "Half plate",    // 0x40
    "Full plate",    // 0x41
    "Hide armor",    // 0x42
    "Robe",          // 0x43
    "",              // 0x44
    "Bastard sword", // 0x45
    "Scarf",         // 0x46
    "Food",          // 0x47
    "Hat",           // 0x48
    "Gauntlet",      // 0x49
}};

} // namespace

std::optional<ItemSummary> summarizeItem(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "ITM ", 4) != 0)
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
    if (type < TypeWords.size() && !TypeWords[type].empty())
        return std::string(TypeWords[type]);
    return "Type " + std::to_string(type);
}

} // namespace varnholt::game
