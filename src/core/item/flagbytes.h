#pragma once

#include "item/fieldmap.h"
#include "item/itemdocument.h"

#include <array>
#include <string_view>

namespace varnholt {

/// One flag byte of the document, its eight bit cells and its place in the file.
struct FlagByte {
    std::string_view name;
    std::uint8_t ItemDocument::*value;
    BitCells ItemDocument::*cells;
    field::Field at;
};

/// The seven flag bytes: usable1 .. usable6 (0x1E .. 0x23), then ItemAttributes (0x18). The
/// one list of them: loading, the bit mirrors, the check boxes and Save all read it.
inline constexpr std::array<FlagByte, 7> FlagBytes{{
    {"usable1", &ItemDocument::usable1, &ItemDocument::usableBits1, {0x1E, 1}},
    {"usable2", &ItemDocument::usable2, &ItemDocument::usableBits2, {0x1F, 1}},
    {"usable3", &ItemDocument::usable3, &ItemDocument::usableBits3, {0x20, 1}},
    {"usable4", &ItemDocument::usable4, &ItemDocument::usableBits4, {0x21, 1}},
    {"usable5", &ItemDocument::usable5, &ItemDocument::usableBits5, {0x22, 1}},
    {"usable6", &ItemDocument::usable6, &ItemDocument::usableBits6, {0x23, 1}},
    {"ItemAttributes", &ItemDocument::ItemAttributes, &ItemDocument::attributeBits,
     field::ItemAttributes},
}};

} // namespace varnholt
