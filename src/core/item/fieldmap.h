#pragma once

#include "item/fieldtables.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

/// Where the editor's fields sit in an item file: 0-based byte offsets, integers little-endian.
/// The editor names its fields as its window does (Cost, StorPic); each is a row of the ITM V1
/// header's table, chosen by the table's name (Price, GroundIcon), or one byte of such a row.
/// The figures behind the header are read at fixed positions whatever lies there: each is a row
/// of the ability header's table, or of the effect block's, as if the first ability header, or
/// the effect blocks, started right behind the header. A name the tables lack does not compile.
/// The signature and the string numbers of the names are read, never written; bytes 0x10..0x17
/// are never read or written.
namespace varnholt::field {

struct Field {
    std::int64_t offset;
    int width; // in bytes
};

namespace rows {

/// The ITM V1 header's row of that name.
constexpr Field header(std::string_view name) {
    const item::FieldRow& row = item::rowNamed(item::tables::HeaderV1, name);
    return {row.offset, row.width};
}

/// Byte `k` of the ITM V1 header's row of that name.
constexpr Field headerByte(std::string_view name, int k) {
    const Field whole = header(name);
    if (k < 0 || k >= whole.width)
        throw std::out_of_range("not a byte of the field");
    return {whole.offset + k, 1};
}

/// The rows from `first` to `last`, one after the other, as one field.
constexpr Field headerRun(std::string_view first, std::string_view last) {
    const Field from = header(first);
    const Field to = header(last);
    return {from.offset, static_cast<int>(to.offset + to.width - from.offset)};
}

/// A structure's row read at `width` bytes from its start, when the structure starts at `at`.
/// The bytes read lie inside the structure.
constexpr Field behind(std::span<const item::FieldRow> table, std::int64_t size, std::int64_t at,
                       std::string_view name, int width) {
    const item::FieldRow& row = item::rowNamed(table, name);
    if (row.offset + width > size)
        throw std::out_of_range("reads past the structure");
    return {at + row.offset, width};
}

/// The first ability header's row of that name, read at `width` bytes, when that header starts
/// right behind the header.
constexpr Field firstAbility(std::string_view name, int width) {
    return behind(item::tables::AbilityV1, item::AbilitySize, item::HeaderSizeV1, name, width);
}

/// Effect block `block`'s (1-based) row of that name, read at `width` bytes, when the blocks
/// start right behind the header.
constexpr Field effectBlock(int block, std::string_view name, int width) {
    return behind(item::tables::Effect, item::EffectSize,
                  item::HeaderSizeV1 + item::EffectSize * (block - 1), name, width);
}

} // namespace rows

// Header
inline constexpr Field Signature = rows::headerRun("Signature", "Version");
// The item's names and descriptions: string numbers of the game's text table, read for showing.
inline constexpr Field UnidentifiedName = rows::header("UnidentifiedName");
inline constexpr Field IdentifiedName = rows::header("IdentifiedName");
/// The first byte of the flags.
inline constexpr Field ItemAttributes = rows::headerByte("Flags", 0);
/// The low byte of the item type.
inline constexpr Field ItemType = rows::headerByte("ItemType", 0);
/// The six usability bytes: the four of the usability bits, then the two of the animation.
inline constexpr Field Usable1 = rows::headerByte("Usability", 0);
inline constexpr Field Usable2 = rows::headerByte("Usability", 1);
inline constexpr Field Usable3 = rows::headerByte("Usability", 2);
inline constexpr Field Usable4 = rows::headerByte("Usability", 3);
inline constexpr Field Usable5 = rows::headerByte("Animation", 0);
inline constexpr Field Usable6 = rows::headerByte("Animation", 1);
inline constexpr Field Cost = rows::header("Price"); // unsigned 32-bit
/// The icon names: 8 bytes, ended by a zero byte when shorter.
inline constexpr Field InvenPic = rows::header("InventoryIcon");
inline constexpr Field LoreNeeded = rows::header("LoreToIdentify");
inline constexpr Field StorPic = rows::header("GroundIcon");
inline constexpr Field Weight = rows::header("Weight"); // unsigned 32-bit
inline constexpr Field UnidentifiedDescription = rows::header("UnidentifiedDescription");
inline constexpr Field IdentifiedDescription = rows::header("IdentifiedDescription");
inline constexpr Field RCPic = rows::header("DescriptionIcon");
inline constexpr Field ExtendedHeaderOffset = rows::header("AbilitiesOffset");
inline constexpr Field ExtendedHeaderCount = rows::header("AbilityCount");
inline constexpr Field FeatureOffset = rows::header("EffectsOffset");
inline constexpr Field FeatureCount = rows::header("EquippedEffectsCount");

// Behind the header, read at these fixed positions whatever lies there. The weapon figures are
// the first ability header's; the boots' and helmet's figure and the armour classes are the
// first parameter of an effect block.
inline constexpr Field QuickSPic = rows::firstAbility("UseIcon", 8);
/// The same position read as a 16-bit number.
inline constexpr Field Offset76 = rows::effectBlock(1, "Param1", 2);
/// The speed factor read with the byte after it.
inline constexpr Field Speed = rows::firstAbility("SpeedFactor", 2);
inline constexpr Field Thaco = rows::firstAbility("Thac0Bonus", 2);
/// The dice, each followed by a type byte of the ability.
inline constexpr Field DiceSides = rows::firstAbility("DiceSides", 1);
inline constexpr Field Dice = rows::firstAbility("DiceThrown", 1);
inline constexpr Field Damage = rows::firstAbility("DamageBonus", 2);
inline constexpr Field SheildAc = rows::effectBlock(2, "Param1", 2);
inline constexpr Field ArmorClass = rows::effectBlock(4, "Param1", 2);

static_assert(Offset76.offset == QuickSPic.offset, "offset76 reads the quick-slot name's bytes");

/// The effect code of block `block` (1-based) when the blocks start right behind the header.
constexpr Field codeOfBlock(int block) { return rows::effectBlock(block, "Opcode", 2); }

/// One past the last byte of any field: everything the editor reads from the front of a file.
inline constexpr std::int64_t FieldsEnd = ArmorClass.offset + ArmorClass.width;

/// Where the figures behind the header lie when the first ability header, or the first effect
/// block, starts right behind the header.
inline constexpr std::int64_t FirstBehindHeader = item::HeaderSizeV1;

} // namespace varnholt::field
