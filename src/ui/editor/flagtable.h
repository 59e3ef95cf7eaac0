#pragma once

#include "item/flagbytes.h"
#include "item/itemdocument.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Which check box stands for which bit of the seven flag bytes, where it lies, and in which
/// sense it reads its bit. Standard C++ only: the window code and the tests both read it.
namespace varnholt {

/// The check box arrays; a box is named after its array and index, as in "ChkAlign(3)".
enum class FlagArray { ChkAlign, ChkClass, Chkrace, Chku2, Chku3, Chku4, Chku5, Chku6, Chkatt };

enum class FlagPlace {
    Alignment,  ///< frame "Alignement" on the Usability tab: column 1 or 2, row from the top
    Class,      ///< frame "Class": column 1 or 2, row from the top
    Race,       ///< frame "Race": the one box
    Attributes, ///< tab "Attributes": row 1 to 3
    Unlabelled, ///< on the window, under the tab control: column 1 or 2, row from the top
    Hidden,     ///< on the window, never visible: row from the top
};

/// A usability bit says the item is NOT usable by its alignment, class or race, so its box is
/// checked while the bit is clear. An attribute box is checked while its bit is set.
enum class FlagSense { Usability, Attribute };

struct FlagBit {
    FlagArray array;
    std::int16_t index;
    std::string_view label;
    FlagPlace place;
    int column;
    int row;
    FlagSense sense;
    const FlagByte* byte;
    int bit; ///< also the cell of the byte's mirror
};

/// The 56 boxes, one per bit, in the order of the bytes and of their bits.
std::span<const FlagBit> flagBits();

std::string_view arrayName(FlagArray array);
/// "ChkAlign(3)", "Chku2(5)".
std::string boxName(const FlagBit& bit);

/// True for the alignment, class and race frames, whose boxes have an All/None option pair.
constexpr bool hasOptions(FlagPlace place) {
    return place == FlagPlace::Alignment || place == FlagPlace::Class || place == FlagPlace::Race;
}

/// Whether the bit is set in the document's flag byte.
bool bitSet(const ItemDocument& doc, const FlagBit& bit);
/// The bit's cell in the document's mirror of its byte.
std::uint8_t& cellOf(ItemDocument& doc, const FlagBit& bit);

/// The state a box shows for its bit.
constexpr bool shownChecked(FlagSense sense, bool set) {
    return sense == FlagSense::Usability ? !set : set;
}
/// The cell a box's state stands for: 1 when the bit is to be set.
constexpr std::uint8_t cellFor(FlagSense sense, bool checked) {
    return shownChecked(sense, checked) ? 1 : 0;
}

/// What an option pair shows for its group's boxes.
enum class GroupOption { All, None, Neither };
constexpr GroupOption groupOption(int checked, int boxes) {
    if (checked == boxes)
        return GroupOption::All;
    return checked == 0 ? GroupOption::None : GroupOption::Neither;
}

} // namespace varnholt
