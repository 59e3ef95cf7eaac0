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

/// The seven flag bytes: usable1 .. usable6, then ItemAttributes. The one list of them: loading,
/// the bit mirrors, the check boxes and Save all read it.
inline constexpr std::array<FlagByte, 7> FlagBytes{{
    {"usable1", &ItemDocument::usable1, &ItemDocument::usableBits1, field::Usable1},
    {"usable2", &ItemDocument::usable2, &ItemDocument::usableBits2, field::Usable2},
    {"usable3", &ItemDocument::usable3, &ItemDocument::usableBits3, field::Usable3},
    {"usable4", &ItemDocument::usable4, &ItemDocument::usableBits4, field::Usable4},
    {"usable5", &ItemDocument::usable5, &ItemDocument::usableBits5, field::Usable5},
    {"usable6", &ItemDocument::usable6, &ItemDocument::usableBits6, field::Usable6},
    {"ItemAttributes", &ItemDocument::ItemAttributes, &ItemDocument::attributeBits,
     field::ItemAttributes},
}};

} // namespace varnholt
