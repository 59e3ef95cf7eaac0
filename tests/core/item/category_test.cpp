#include "item/category.h"
#include "item/itemfile.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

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

TEST(CategoryTable, EachPanelShowsItsFiguresInLoadOrder) {
    using enum FieldId;
    const std::vector<FieldId> weapon{Dice, DiceSides, Damage, Weight, Speed, Thaco};
    const std::vector<FieldId> ammunition{Dice, DiceSides, Damage, Weight, Thaco};
    const std::map<Frame, std::vector<FieldId>> expected{
        {Frame::OneHandedS, weapon},
        {Frame::TwoHandedS, weapon},
        {Frame::Daggs, weapon},
        {Frame::OtherWeapon, weapon},
        {Frame::Arrows, ammunition},
        {Frame::Bullet, ammunition},
        {Frame::Boots, {Weight, Offset76}},
        {Frame::Helmets, {Offset76, Weight}},
        {Frame::Leather, {SheildAc, Weight}},
        {Frame::CParmor, {ArmorClass, Weight}},
        {Frame::Misc, {}},
        {Frame::Shields, {}},
        {Frame::None, {}},
    };
    for (const auto& [frame, figures] : expected) {
        const auto found = figuresOf(frame);
        EXPECT_EQ(std::vector<FieldId>(found.begin(), found.end()), figures) << frameName(frame);
    }
}

TEST(CategoryTable, NumbersHaveTheirPlacesAndWidths) {
    using enum FieldId;
    using enum NumberWidth;
    // field, offset, width in the file, range of its box
    const std::vector<std::tuple<FieldId, std::int64_t, NumberWidth, std::int64_t, std::int64_t>>
        expected{
            {Weight, 0x4C, Unsigned32, 0, 2147483647},
            {Cost, 0x34, Unsigned32, 0, 2147483647},
            {LoreNeeded, 0x42, Signed16, -32768, 32767},
            {Dice, 0x8A, Byte, 0, 255},
            {DiceSides, 0x88, Byte, 0, 255},
            {Damage, 0x8C, Signed16, -32768, 32767},
            {Speed, 0x84, Signed16, -32768, 32767},
            {Thaco, 0x86, Signed16, -32768, 32767},
            {Offset76, 0x76, Signed16, -32768, 32767},
            {SheildAc, 0xA6, Signed16, -32768, 32767},
            {ArmorClass, 0x106, Signed16, -32768, 32767},
        };
    std::vector<std::tuple<FieldId, std::int64_t, NumberWidth, std::int64_t, std::int64_t>> found;
    for (const NumberField& f : numberFields())
        found.emplace_back(f.id, f.at.offset, f.width, smallestOf(f.width), largestOf(f.width));
    EXPECT_EQ(found, expected);
}

TEST(CategoryTable, FiguresAreEditableOnlyWhereTheFileHoldsThem) {
    // Layouts: an ability header at 0x72 ("header"), effect blocks at 0x72 of the given codes
    // ("blocks"), each in a file of `length` bytes.
    struct Case {
        const char* layout;
        int itemtype;
        FieldId field;
        std::string why; // "" when editable
    };
    using enum FieldId;
    const Case cases[] = {
        {"header", 19, Dice, ""},
        {"header", 19, Weight, ""},
        {"header", 19, Cost, ""},
        {"no header", 19, Speed,
         "This item has no ability header, so no weapon figures: not editable here"},
        {"header at 0xAA", 5, Thaco,
         "The first ability header of this item starts at 0xAA, not at 0x72, where the figures "
         "are read: not editable here"},
        {"blocks 0", 7, Offset76, ""},
        {"blocks 7", 7, Offset76,
         "Block 1 of this helmet is effect 7 (Set color), not an armour class: not editable here"},
        {"header", 7, Offset76,
         "The figures behind the header of this helmet are an ability header, not an armour "
         "class: not editable here"},
        {"blocks 7", 4, Offset76, ""}, // any block 1 holds the boots' extra property
        {"blocks at 0xA2", 4, Offset76,
         "The effect blocks of these boots start at 0xA2, not at 0x72, where an extra property "
         "is read: not editable here"},
        {"blocks 0", 2, SheildAc, ""},
        {"blocks 0", 2, ArmorClass, ""},
        {"blocks 7", 2, ArmorClass,
         "Block 4 of this armour is effect 7 (Set color), not an armour class: not editable here"},
        {"blocks 0, short", 2, ArmorClass,
         "Block 4 of this armour would lie past the end of the file: not editable here"},
        {"blocks 0, short", 2, SheildAc, ""},
        {"header", 2, SheildAc,
         "The figures behind the header of this armour are an ability header, not an armour "
         "class: not editable here"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string layout = c.layout;
        SCOPED_TRACE(layout + ", itemtype " + std::to_string(c.itemtype));
        test::ItemBuilder item(0x140);
        item.u8(0x1C, static_cast<std::uint8_t>(c.itemtype));
        if (layout.starts_with("header")) {
            item.i32(0x64, layout == "header" ? 0x72 : 0xAA).i16(0x68, 1).i32(0x6A, 0x140);
        } else if (layout == "no header") {
            item.i32(0x64, 0x72).i16(0x68, 0).i32(0x6A, 0x140);
        } else {
            const std::int16_t code = layout == "blocks 7" ? 7 : 0;
            item.i32(0x64, 0x140).i16(0x68, 0).i32(0x6A, layout == "blocks at 0xA2" ? 0xA2 : 0x72);
            for (const std::int64_t block : {0x72, 0xA2, 0xD2, 0x102})
                item.i16(block, code);
            if (layout == "blocks 0, short")
                item.resize(0x131);
        }
        ItemDocument doc;
        ASSERT_EQ(ReadItemFile(dir.write("ITEM.ITM", item.bytes()), doc).kind, ReadStatus::Loaded);
        const Placement placement = placementOf(doc, c.field);
        EXPECT_EQ(placement.editable, c.why.empty());
        EXPECT_EQ(placement.why, c.why);
    }
}

} // namespace
} // namespace varnholt
