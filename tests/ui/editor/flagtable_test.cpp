#include "editor/flagtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace varnholt {
namespace {

int byteNumber(const FlagBit& bit) { return static_cast<int>(bit.byte - FlagBytes.data()) + 1; }

// The 56 rows as the window's layout gives them, written out: byte.bit, box, caption, place
// (frame, column and row) and sense. A swapped row of the table fails here.
TEST(FlagTable, HoldsEveryRowOfTheLayout) {
    const std::vector<std::string> expected = {
        "1.0 ChkAlign(0) \"Chaotic\" Alignement 1,1 usability",
        "1.1 ChkAlign(3) \"Evil\" Alignement 2,1 usability",
        "1.2 ChkAlign(5) \"Good\" Alignement 2,3 usability",
        "1.3 ChkAlign(4) \"Neutral\" Alignement 2,2 usability",
        "1.4 ChkAlign(2) \"Lawful\" Alignement 1,3 usability",
        "1.5 ChkAlign(1) \"Neutral\" Alignement 1,2 usability",
        "1.6 ChkClass(0) \"Bard\" Class 1,1 usability",
        "1.7 ChkClass(7) \"Cleric\" Class 2,4 usability",
        "2.0 ChkClass(2) \"Illusionnist\" Class 1,3 usability",
        "2.1 Chku2(2) \"Unknow 2.2\" unlabelled usability",
        "2.2 Chku2(3) \"Unknow 2.3\" unlabelled usability",
        "2.3 ChkClass(4) \"Fighter\" Class 2,1 usability",
        "2.4 Chku2(5) \"Unknow 2.5\" unlabelled usability",
        "2.5 Chku2(6) \"Unknow 2.6\" unlabelled usability",
        "2.6 Chku2(7) \"Unknow 2.7\" unlabelled usability",
        "2.7 Chku2(8) \"Unknow 2.8\" unlabelled usability",
        "3.0 Chku3(1) \"Unknow 3.1\" unlabelled usability",
        "3.1 Chku3(2) \"Unknow 3.2\" unlabelled usability",
        "3.2 ChkClass(3) \"Mage\" Class 1,4 usability",
        "3.3 Chku3(4) \"Unknow 3.4\" unlabelled usability",
        "3.4 ChkClass(5) \"Paladin\" Class 2,2 usability",
        "3.5 ChkClass(6) \"Ranger\" Class 2,3 usability",
        "3.6 ChkClass(1) \"Thief\" Class 1,2 usability",
        "3.7 Chkrace(0) \"Elf\" Race 1,1 usability",
        "4.0 Chku4(1) \"Unknow 4.1\" unlabelled usability",
        "4.1 Chku4(2) \"Unknow 4.2\" unlabelled usability",
        "4.2 Chku4(3) \"??? 4.3\" unlabelled usability",
        "4.3 Chku4(4) \"??? 4.4\" unlabelled usability",
        "4.4 Chku4(5) \"??? 4.5\" unlabelled usability",
        "4.5 Chku4(6) \"??? 4.6\" unlabelled usability",
        "4.6 Chku4(7) \"??? 4.7\" unlabelled usability",
        "4.7 Chku4(8) \"??? 4.8\" unlabelled usability",
        "5.0 Chku5(1) \"??? 5.1\" unlabelled usability",
        "5.1 Chku5(2) \"??? 5.2\" unlabelled usability",
        "5.2 Chku5(3) \"??? 5.3\" unlabelled usability",
        "5.3 Chku5(4) \"??? 5.4\" unlabelled usability",
        "5.4 Chku5(5) \"??? 5.5\" unlabelled usability",
        "5.5 Chku5(6) \"??? 5.6\" unlabelled usability",
        "5.6 Chku5(7) \"??? 5.7\" unlabelled usability",
        "5.7 Chku5(8) \"??? 5.8\" unlabelled usability",
        "6.0 Chku6(1) \"??? 6.1\" unlabelled usability",
        "6.1 Chku6(2) \"??? 6.2\" unlabelled usability",
        "6.2 Chku6(3) \"??? 6.3\" unlabelled usability",
        "6.3 Chku6(4) \"??? 6.4\" unlabelled usability",
        "6.4 Chku6(5) \"??? 6.5\" unlabelled usability",
        "6.5 Chku6(6) \"??? 6.6\" unlabelled usability",
        "6.6 Chku6(7) \"??? 6.7\" unlabelled usability",
        "6.7 Chku6(8) \"??? 6.8\" unlabelled usability",
        "7.0 Chkatt(1) \"Attribute 1\" hidden attribute",
        "7.1 Chkatt(2) \"No shield allowed\" Attributes 1,1 attribute",
        "7.2 Chkatt(3) \"Attribute 3\" hidden attribute",
        "7.3 Chkatt(4) \"Attribute 4\" hidden attribute",
        "7.4 Chkatt(5) \"Cursed\" Attributes 1,2 attribute",
        "7.5 Chkatt(6) \"Attribute 6\" hidden attribute",
        "7.6 Chkatt(7) \"Unbreakable\" Attributes 1,3 attribute",
        "7.7 Chkatt(8) \"Attribute 8\" hidden attribute",
    };
    const auto placeOf = [](const FlagBit& bit) -> std::string {
        const auto at = " " + std::to_string(bit.column) + "," + std::to_string(bit.row);
        switch (bit.place) {
        case FlagPlace::Alignment:
            return "Alignement" + at;
        case FlagPlace::Class:
            return "Class" + at;
        case FlagPlace::Race:
            return "Race" + at;
        case FlagPlace::Attributes:
            return "Attributes" + at;
        case FlagPlace::Unlabelled:
            return "unlabelled";
        case FlagPlace::Hidden:
            break;
        }
        return "hidden";
    };
    std::vector<std::string> found;
    for (const FlagBit& bit : flagBits())
        found.push_back(std::to_string(byteNumber(bit)) + "." + std::to_string(bit.bit) + " " +
                        boxName(bit) + " \"" + std::string(bit.label) + "\" " + placeOf(bit) +
                        (bit.sense == FlagSense::Usability ? " usability" : " attribute"));
    EXPECT_EQ(found, expected);
}

TEST(FlagTable, EveryBitOfTheSevenBytesHasExactlyOneBox) {
    std::set<std::pair<const FlagByte*, int>> bits;
    std::set<std::string> names;
    for (const FlagBit& bit : flagBits()) {
        EXPECT_TRUE(bits.emplace(bit.byte, bit.bit).second) << boxName(bit);
        EXPECT_TRUE(names.insert(boxName(bit)).second) << boxName(bit);
        EXPECT_GE(bit.bit, 0);
        EXPECT_LE(bit.bit, 7);
    }
    EXPECT_EQ(bits.size(), 7u * 8u);
}

TEST(FlagTable, ArraysHoldExactlyTheirIndexes) {
    using enum FlagArray;
    const std::map<FlagArray, std::set<int>> expected{
        {ChkAlign, {0, 1, 2, 3, 4, 5}},
        {ChkClass, {0, 1, 2, 3, 4, 5, 6, 7}},
        {Chkrace, {0}},
        {Chku2, {2, 3, 5, 6, 7, 8}},
        {Chku3, {1, 2, 4}},
        {Chku4, {1, 2, 3, 4, 5, 6, 7, 8}},
        {Chku5, {1, 2, 3, 4, 5, 6, 7, 8}},
        {Chku6, {1, 2, 3, 4, 5, 6, 7, 8}},
        {Chkatt, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    std::map<FlagArray, std::set<int>> found;
    for (const FlagBit& bit : flagBits())
        found[bit.array].insert(bit.index);
    EXPECT_EQ(found, expected);
}

// Chku2 .. Chku6 and Chkatt: index m is bit m - 1 of byte n, labelled "Unknow n.m" or
// "??? n.m" (from 4.3 on); the hidden attribute boxes are "Attribute m".
TEST(FlagTable, NumberedArraysFollowTheirRule) {
    using enum FlagArray;
    const std::map<FlagArray, int> byteOf{{Chku2, 2}, {Chku3, 3}, {Chku4, 4},
                                          {Chku5, 5}, {Chku6, 6}, {Chkatt, 7}};
    for (const FlagBit& bit : flagBits()) {
        SCOPED_TRACE(boxName(bit));
        EXPECT_EQ(bit.sense == FlagSense::Attribute, bit.array == Chkatt);
        const auto numbered = byteOf.find(bit.array);
        if (numbered == byteOf.end())
            continue;
        const int n = numbered->second;
        const int m = bit.index;
        EXPECT_EQ(byteNumber(bit), n);
        EXPECT_EQ(bit.bit, m - 1);
        const std::string number = std::to_string(n) + '.' + std::to_string(m);
        if (bit.place == FlagPlace::Unlabelled) {
            const bool unknow = n < 4 || (n == 4 && m <= 2);
            EXPECT_EQ(bit.label, (unknow ? "Unknow " : "??? ") + number);
        } else if (bit.place == FlagPlace::Hidden) {
            EXPECT_EQ(bit.label, "Attribute " + std::to_string(m));
        }
    }
}

TEST(FlagTable, GroupsHoldTheirCells) {
    const std::map<FlagPlace, std::set<std::pair<int, int>>> expected{
        {FlagPlace::Alignment, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {FlagPlace::Class, {{1, 6}, {1, 7}, {2, 0}, {2, 3}, {3, 2}, {3, 4}, {3, 5}, {3, 6}}},
        {FlagPlace::Race, {{3, 7}}},
    };
    std::map<FlagPlace, std::set<std::pair<int, int>>> found;
    for (const FlagBit& bit : flagBits()) {
        if (hasOptions(bit.place))
            found[bit.place].emplace(byteNumber(bit), bit.bit);
    }
    EXPECT_EQ(found, expected);
}

// Each place is filled as a grid without gaps or doubles: columns by rows.
TEST(FlagTable, EveryPlaceIsFilledWithoutGapsOrOverlaps) {
    const std::map<FlagPlace, std::vector<int>> rowsPerColumn{
        {FlagPlace::Alignment, {3, 3}}, {FlagPlace::Class, {4, 4}},        {FlagPlace::Race, {1}},
        {FlagPlace::Attributes, {3}},   {FlagPlace::Unlabelled, {17, 16}}, {FlagPlace::Hidden, {5}},
    };
    std::map<FlagPlace, std::set<std::pair<int, int>>> spots;
    for (const FlagBit& bit : flagBits())
        EXPECT_TRUE(spots[bit.place].emplace(bit.column, bit.row).second) << boxName(bit);
    for (const auto& [place, rows] : rowsPerColumn) {
        std::set<std::pair<int, int>> grid;
        for (std::size_t c = 0; c < rows.size(); ++c) {
            for (int r = 1; r <= rows[c]; ++r)
                grid.emplace(static_cast<int>(c) + 1, r);
        }
        EXPECT_EQ(spots[place], grid) << static_cast<int>(place);
    }
}

// The unlabelled boxes run down their column in array and index order.
TEST(FlagTable, UnlabelledBoxesRunDownInArrayOrder) {
    std::vector<const FlagBit*> unlabelled;
    for (const FlagBit& bit : flagBits()) {
        if (bit.place == FlagPlace::Unlabelled)
            unlabelled.push_back(&bit);
    }
    std::ranges::sort(unlabelled, {},
                      [](const FlagBit* b) { return std::pair(b->array, b->index); });
    std::map<int, int> lastRow;
    for (const FlagBit* bit : unlabelled) {
        EXPECT_EQ(bit->row, ++lastRow[bit->column]) << boxName(*bit);
        EXPECT_EQ(bit->column, bit->array <= FlagArray::Chku4 ? 1 : 2) << boxName(*bit);
    }
}

TEST(FlagTable, SenseReadsBitsBothWays) {
    struct Case {
        FlagSense sense;
        bool set;
        bool checked;
    };
    const Case cases[] = {{FlagSense::Usability, false, true},
                          {FlagSense::Usability, true, false},
                          {FlagSense::Attribute, false, false},
                          {FlagSense::Attribute, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(shownChecked(c.sense, c.set), c.checked);
        EXPECT_EQ(cellFor(c.sense, c.checked), c.set ? 1 : 0);
    }
}

} // namespace
} // namespace varnholt
