#include "editor/flagtable.h"

namespace varnholt {

namespace {

using enum FlagArray;
using enum FlagPlace;

constexpr FlagSense U = FlagSense::Usability;
constexpr FlagSense A = FlagSense::Attribute;
constexpr const FlagByte* U1 = &FlagBytes[0];
constexpr const FlagByte* U2 = &FlagBytes[1];
constexpr const FlagByte* U3 = &FlagBytes[2];
constexpr const FlagByte* U4 = &FlagBytes[3];
constexpr const FlagByte* U5 = &FlagBytes[4];
constexpr const FlagByte* U6 = &FlagBytes[5];
constexpr const FlagByte* AT = &FlagBytes[6];

// Columns and rows count from 1, from the left and from the top of the box's place.
constexpr std::array<FlagBit, 56> Table{{
    // array, index, label, place, column, row, sense, byte, bit
    {ChkAlign, 0, "Chaotic", Alignment, 1, 1, U, U1, 0},
    {ChkAlign, 3, "Evil", Alignment, 2, 1, U, U1, 1},
    {ChkAlign, 5, "Good", Alignment, 2, 3, U, U1, 2},
    {ChkAlign, 4, "Neutral", Alignment, 2, 2, U, U1, 3},
    {ChkAlign, 2, "Lawful", Alignment, 1, 3, U, U1, 4},
    {ChkAlign, 1, "Neutral", Alignment, 1, 2, U, U1, 5},
    {ChkClass, 0, "Bard", Class, 1, 1, U, U1, 6},
    {ChkClass, 7, "Cleric", Class, 2, 4, U, U1, 7},

    {ChkClass, 2, "Illusionnist", Class, 1, 3, U, U2, 0},
    {Chku2, 2, "Unknow 2.2", Unlabelled, 1, 1, U, U2, 1},
    {Chku2, 3, "Unknow 2.3", Unlabelled, 1, 2, U, U2, 2},
    {ChkClass, 4, "Fighter", Class, 2, 1, U, U2, 3},
    {Chku2, 5, "Unknow 2.5", Unlabelled, 1, 3, U, U2, 4},
    {Chku2, 6, "Unknow 2.6", Unlabelled, 1, 4, U, U2, 5},
    {Chku2, 7, "Unknow 2.7", Unlabelled, 1, 5, U, U2, 6},
    {Chku2, 8, "Unknow 2.8", Unlabelled, 1, 6, U, U2, 7},

    {Chku3, 1, "Unknow 3.1", Unlabelled, 1, 7, U, U3, 0},
    {Chku3, 2, "Unknow 3.2", Unlabelled, 1, 8, U, U3, 1},
    {ChkClass, 3, "Mage", Class, 1, 4, U, U3, 2},
    {Chku3, 4, "Unknow 3.4", Unlabelled, 1, 9, U, U3, 3},
    {ChkClass, 5, "Paladin", Class, 2, 2, U, U3, 4},
    {ChkClass, 6, "Ranger", Class, 2, 3, U, U3, 5},
    {ChkClass, 1, "Thief", Class, 1, 2, U, U3, 6},
    {Chkrace, 0, "Elf", Race, 1, 1, U, U3, 7},

    {Chku4, 1, "Unknow 4.1", Unlabelled, 1, 10, U, U4, 0},
    {Chku4, 2, "Unknow 4.2", Unlabelled, 1, 11, U, U4, 1},
    {Chku4, 3, "??? 4.3", Unlabelled, 1, 12, U, U4, 2},
    {Chku4, 4, "??? 4.4", Unlabelled, 1, 13, U, U4, 3},
    {Chku4, 5, "??? 4.5", Unlabelled, 1, 14, U, U4, 4},
    {Chku4, 6, "??? 4.6", Unlabelled, 1, 15, U, U4, 5},
    {Chku4, 7, "??? 4.7", Unlabelled, 1, 16, U, U4, 6},
    {Chku4, 8, "??? 4.8", Unlabelled, 1, 17, U, U4, 7},

    {Chku5, 1, "??? 5.1", Unlabelled, 2, 1, U, U5, 0},
    {Chku5, 2, "??? 5.2", Unlabelled, 2, 2, U, U5, 1},
    {Chku5, 3, "??? 5.3", Unlabelled, 2, 3, U, U5, 2},
    {Chku5, 4, "??? 5.4", Unlabelled, 2, 4, U, U5, 3},
    {Chku5, 5, "??? 5.5", Unlabelled, 2, 5, U, U5, 4},
    {Chku5, 6, "??? 5.6", Unlabelled, 2, 6, U, U5, 5},
    {Chku5, 7, "??? 5.7", Unlabelled, 2, 7, U, U5, 6},
    {Chku5, 8, "??? 5.8", Unlabelled, 2, 8, U, U5, 7},

    {Chku6, 1, "??? 6.1", Unlabelled, 2, 9, U, U6, 0},
    {Chku6, 2, "??? 6.2", Unlabelled, 2, 10, U, U6, 1},
    {Chku6, 3, "??? 6.3", Unlabelled, 2, 11, U, U6, 2},
    {Chku6, 4, "??? 6.4", Unlabelled, 2, 12, U, U6, 3},
    {Chku6, 5, "??? 6.5", Unlabelled, 2, 13, U, U6, 4},
    {Chku6, 6, "??? 6.6", Unlabelled, 2, 14, U, U6, 5},
    {Chku6, 7, "??? 6.7", Unlabelled, 2, 15, U, U6, 6},
    {Chku6, 8, "??? 6.8", Unlabelled, 2, 16, U, U6, 7},

    {Chkatt, 1, "Attribute 1", Hidden, 1, 1, A, AT, 0},
    {Chkatt, 2, "No shield allowed", Attributes, 1, 1, A, AT, 1},
    {Chkatt, 3, "Attribute 3", Hidden, 1, 2, A, AT, 2},
    {Chkatt, 4, "Attribute 4", Hidden, 1, 3, A, AT, 3},
    {Chkatt, 5, "Cursed", Attributes, 1, 2, A, AT, 4},
    {Chkatt, 6, "Attribute 6", Hidden, 1, 4, A, AT, 5},
    {Chkatt, 7, "Unbreakable", Attributes, 1, 3, A, AT, 6},
    {Chkatt, 8, "Attribute 8", Hidden, 1, 5, A, AT, 7},
}};

} // namespace

std::span<const FlagBit> flagBits() { return Table; }

std::string_view arrayName(FlagArray array) {
    switch (array) {
    case ChkAlign:
        return "ChkAlign";
    case ChkClass:
        return "ChkClass";
    case Chkrace:
        return "Chkrace";
    case Chku2:
        return "Chku2";
    case Chku3:
        return "Chku3";
    case Chku4:
        return "Chku4";
    case Chku5:
        return "Chku5";
    case Chku6:
        return "Chku6";
    case Chkatt:
        return "Chkatt";
    }
    return {};
}

std::string boxName(const FlagBit& bit) {
    return std::string(arrayName(bit.array)) + '(' + std::to_string(bit.index) + ')';
}

bool bitSet(const ItemDocument& doc, const FlagBit& bit) {
    return ((doc.*(bit.byte->value) >> bit.bit) & 1) != 0;
}

std::uint8_t& cellOf(ItemDocument& doc, const FlagBit& bit) {
    return (doc.*(bit.byte->cells)).at(static_cast<std::size_t>(bit.bit));
}

} // namespace varnholt
