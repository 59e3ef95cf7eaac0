#pragma once

#include "item/fieldrow.h"

#include <cstdint>

/// Where the editor's fields sit in an item file: 0-based byte offsets, integers little-endian.
/// The signature (0x00..0x07) and the string numbers of the names are read, never written; bytes
/// 0x10..0x17 are never read or written.
namespace varnholt::field {

struct Field {
    std::int64_t offset;
    int width; // in bytes
};

// Header (0..113)
inline constexpr Field Signature{0x00, 8}; // "ITM V1  " for the layout below
// The item's names and descriptions: string numbers of the game's text table, read for showing.
inline constexpr Field UnidentifiedName{0x08, 4};
inline constexpr Field IdentifiedName{0x0C, 4};
inline constexpr Field ItemAttributes{0x18, 1};
inline constexpr Field ItemType{0x1C, 1};
inline constexpr Field Usable1{0x1E, 1};  // usable2..6 follow byte by byte up to 0x23
inline constexpr Field Cost{0x34, 4};     // unsigned 32-bit
inline constexpr Field InvenPic{0x3A, 8}; // names: 8 bytes, ended by a zero byte when shorter
inline constexpr Field LoreNeeded{0x42, 2};
inline constexpr Field StorPic{0x44, 8};
inline constexpr Field Weight{0x4C, 4}; // unsigned 32-bit
inline constexpr Field UnidentifiedDescription{0x50, 4};
inline constexpr Field IdentifiedDescription{0x54, 4};
inline constexpr Field RCPic{0x58, 8};
inline constexpr Field ExtendedHeaderOffset{0x64, 4};
inline constexpr Field ExtendedHeaderCount{0x68, 2};
inline constexpr Field FeatureOffset{0x6A, 4};
inline constexpr Field FeatureCount{0x70, 2};

// Behind the header, read at these fixed positions whatever lies there.
inline constexpr Field QuickSPic{0x76, 8};
inline constexpr Field Offset76{0x76, 2}; // the same position read as a 16-bit number
inline constexpr Field Speed{0x84, 2};
inline constexpr Field Thaco{0x86, 2};
inline constexpr Field DiceSides{0x88, 1}; // each followed by a type byte of the ability
inline constexpr Field Dice{0x8A, 1};
inline constexpr Field Damage{0x8C, 2};
inline constexpr Field SheildAc{0xA6, 2};
inline constexpr Field ArmorClass{0x106, 2};

/// One past the last byte of any field: everything the editor reads from the front of a file.
inline constexpr std::int64_t FieldsEnd = ArmorClass.offset + ArmorClass.width;

/// Where the figures behind the header lie when the first ability header, or the first effect
/// block, starts right behind the header.
inline constexpr std::int64_t FirstBehindHeader = item::HeaderSizeV1;

} // namespace varnholt::field
