#pragma once

#include "features/featureblock.h"
#include "item/names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt {

/// The layouts of item files, told by the 8-byte signature at the start of the file.
enum class ItemFormat {
    V1,      ///< "ITM V1  ": the layout the editor reads and writes
    V11,     ///< "ITM V1.1": another game's layout; other fields behind 0x72
    V20,     ///< "ITM V2.0": another game's layout
    NotItem, ///< anything else, a file shorter than 8 bytes included
};

/// Eight cells mirroring one flag byte: cell k holds 1 when bit k is to be set.
using BitCells = std::array<std::uint8_t, 8>;

inline constexpr int MaxFeatures = 20;

/// The largest file read as an item: larger files hold none.
inline constexpr std::int64_t LargestItemFile = std::int64_t{64} << 20;

/// A string number that names no text ("none" in the game's files).
inline constexpr std::uint32_t NoStringNumber = 0xFFFFFFFFu;

/// The open item and the state flags that tie the window's commands together. One of it lives
/// in the main window for the whole run; every member starts as 0 or empty, the string numbers
/// as none.
///
/// Flags are 16-bit: 0 is false; Switch1, UnknowType and OpenCanceled hold -1 for true and
/// isSaved holds 1. Any non-zero value counts as true.
struct ItemDocument {
    /// Dice thrown and their sides: one byte each, followed in the file by a type byte of the
    /// ability's own that the editor never touches.
    std::uint8_t Dice = 0;
    std::uint8_t dicesides = 0;
    std::int16_t Damage = 0;
    /// Weight and value (Cost) are unsigned 32-bit in the file.
    std::uint32_t Weight = 0;
    std::int16_t Speed = 0;
    std::int16_t Thaco = 0;
    /// Full path of the file the open item was read from; Save writes to this file only.
    std::filesystem::path savegame;
    std::uint32_t Cost = 0;
    /// Offset 0x76 read as a number: boots' extra property or helmets' armour class.
    std::int16_t offset76 = 0;
    /// Leather armour class; also decides between the Leather and Chain/Plate panels.
    std::int16_t sheildAc = 0;
    std::int16_t armorclass = 0;
    std::int16_t isSaved = 0;
    /// The game's folder as the registry names it, UTF-8 text (see gameFolder()).
    std::string BGpath;
    std::uint8_t itemtype = 0;
    std::int16_t LoreNeeded = 0;
    std::int32_t ExtendedHeader = 0;
    /// The number of ability (extended) headers (0x68) and the first feature block's offset
    /// (0x6A), as the file holds them: they tell whether a category's figures lie where the
    /// panel reads them.
    std::int16_t ExtendedHeaderCount = 0;
    std::int32_t FeatureOffset = 0;
    /// The effect codes of the four blocks that would start at 0x72 (0x72, 0xA2, 0xD2, 0x102),
    /// whatever lies there.
    std::array<std::int16_t, 4> CodesAt72{};
    /// Which layout the file's signature names; only ITM V1 files are ever written.
    ItemFormat Format = ItemFormat::NotItem;
    /// The file's length at load. Save never writes past it.
    std::int32_t controle = 0;
    /// The file's bytes as read (up to LargestItemFile), as last written by Save after that:
    /// Save writes only into a file that still holds exactly these.
    std::vector<std::uint8_t> loaded;
    /// The file's bytes as this opening read them: the same as `loaded` until the first save,
    /// which leaves them as they were. The changes made since the item was opened are those
    /// from these bytes to the file's.
    std::vector<std::uint8_t> asOpened;
    std::uint8_t ItemAttributes = 0;
    std::uint8_t usable1 = 0;
    std::uint8_t usable2 = 0;
    std::uint8_t usable3 = 0;
    std::uint8_t usable4 = 0;
    std::uint8_t usable5 = 0;
    std::uint8_t usable6 = 0;
    std::int16_t Switch1 = 0;
    std::int16_t UnknowType = 0;
    std::int16_t OpenCanceled = 0;

    BitCells usableBits1{};
    BitCells usableBits2{};
    BitCells usableBits3{};
    BitCells usableBits4{};
    BitCells usableBits5{};
    BitCells usableBits6{};
    BitCells attributeBits{};

    /// The item's names and descriptions as string numbers of the game's text table (0x08,
    /// 0x0C, 0x50, 0x54); NoStringNumber where the file ends before one. Shown with a game's
    /// texts, never written.
    std::uint32_t UnidentifiedName = NoStringNumber;
    std::uint32_t IdentifiedName = NoStringNumber;
    std::uint32_t UnidentifiedDescription = NoStringNumber;
    std::uint32_t IdentifiedDescription = NoStringNumber;

    IconSlot InvenPic = toSlot({});
    IconSlot StorPic = toSlot({});
    IconSlot RCPic = toSlot({});
    IconSlot QuickSPic = toSlot({});

    /// Places 1..20; use feature(n) for 1-based access.
    std::array<FeatureBlock, MaxFeatures> Features{};
    /// The count given by the feature-count rule at the last load that found blocks.
    std::int16_t FeatureCount = 0;
    /// How many places of Features the last load filled (0..20): one list entry each.
    int FeaturesRead = 0;

    FeatureBlock& feature(int number) { return Features.at(static_cast<std::size_t>(number - 1)); }
    const FeatureBlock& feature(int number) const {
        return Features.at(static_cast<std::size_t>(number - 1));
    }
};

} // namespace varnholt
