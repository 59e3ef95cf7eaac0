#include "item/category.h"

#include <gtest/gtest.h>

#include <set>

namespace varnholt {
namespace {

std::set<int> typesWhere(bool (*test)(const Category&)) {
    std::set<int> types;
    for (int t = 0; t < 256; ++t)
        if (test(categoryOf(static_cast<std::uint8_t>(t))))
            types.insert(t);
    return types;
}

TEST(CategoryTable, MarksWhatSaveWritesForEveryItemType) {
    // The categories whose figures Save collects and writes; every other value, 34 included,
    // marks the document UnknowType instead.
    const std::set<int> typeFields = {2,  4,  5,  7,  12, 14, 15, 16, 17, 18, 19,
                                      20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31};
    const std::set<int> quickSlot = {15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 29, 30};

    EXPECT_EQ(typesWhere([](const Category& c) { return c.typeFieldsWritten; }), typeFields);
    EXPECT_EQ(typesWhere([](const Category& c) { return c.setsUnknowType(); }).size(),
              256 - typeFields.size());
    EXPECT_EQ(typesWhere([](const Category& c) { return c.quickSlotShown; }), quickSlot);
    EXPECT_EQ(typesWhere([](const Category& c) { return c.quickSlotNameWritten; }), quickSlot);
    EXPECT_EQ(typesWhere([](const Category& c) { return c.offset76Written; }),
              (std::set<int>{4, 7}));
    EXPECT_EQ(typesWhere([](const Category& c) { return c.frame == Frame::None; }).size(),
              256 - typeFields.size() - 1); // all but the written ones and Misc (34)
}

TEST(CategoryTable, ShowsTheFrameOfEachCategory) {
    const std::pair<int, Frame> cases[] = {
        {19, Frame::OneHandedS},  {20, Frame::TwoHandedS},  {16, Frame::Daggs},
        {15, Frame::OtherWeapon}, {30, Frame::OtherWeapon}, {5, Frame::Arrows},
        {14, Frame::Bullet},      {24, Frame::Bullet},      {31, Frame::Bullet},
        {4, Frame::Boots},        {7, Frame::Helmets},      {12, Frame::Shields},
        {34, Frame::Misc},        {0, Frame::None},         {28, Frame::None},
        {35, Frame::None},        {255, Frame::None},
    };
    for (const auto& [type, frame] : cases)
        EXPECT_EQ(chooseFrame(categoryOf(static_cast<std::uint8_t>(type)), 0, 0), frame)
            << "itemtype " << type;
}

TEST(CategoryTable, ArmourChoosesLeatherOrChainPlate) {
    struct Case {
        std::int32_t length;
        std::int16_t leatherAc;
        Frame frame;
    };
    const Case cases[] = {
        {593, 10, Frame::Leather},    {593, -10, Frame::Leather}, {0, 0, Frame::Leather},
        {594, 10, Frame::CParmor},    {593, 11, Frame::CParmor},  {593, -11, Frame::CParmor},
        {100, 32767, Frame::CParmor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseFrame(categoryOf(2), c.length, c.leatherAc), c.frame)
            << "length " << c.length << ", armour class " << c.leatherAc;
    // Only armour chooses: a helmet keeps its frame whatever the figures.
    EXPECT_EQ(chooseFrame(categoryOf(7), 1000, 50), Frame::Helmets);
}

} // namespace
} // namespace varnholt
