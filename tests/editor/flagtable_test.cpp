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
