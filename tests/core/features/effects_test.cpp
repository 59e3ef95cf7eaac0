#include "features/effects.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace varnholt {

void PrintTo(const ShownText& s, std::ostream* os) {
    *os << '"' << s.text << '"' << (s.visible ? "" : " (hidden)");
}

void PrintTo(const FeatureView& v, std::ostream* os) {
    *os << "\n  txtEffect \"" << v.txtEffect << "\"\n  lblParam1 ";
    PrintTo(v.lblParam1, os);
    *os << "  txtParam1 ";
    PrintTo(v.txtParam1, os);
    *os << "\n  lblParam2 ";
    PrintTo(v.lblParam2, os);
    *os << "  txtParam2 ";
    PrintTo(v.txtParam2, os);
    *os << "\n  LblEffectTime \"" << v.LblEffectTime << "\" txtEffectTime \"" << v.txtEffectTime
        << "\" txtprobability \"" << v.txtprobability << "\" TxtThrows \"" << v.TxtThrows
        << "\" txtDiceSides \"" << v.txtDiceSides << "\"\n  TxtEffectTimeMode \""
        << v.TxtEffectTimeMode << "\"\n  lblFilename ";
    PrintTo(v.lblFilename, os);
    *os << "  txtFilename ";
    PrintTo(v.txtFilename, os);
}

namespace {

constexpr HiddenControls ResourceHidden{.lblFilename = true, .txtFilename = true};
constexpr HiddenControls AllHidden{true, true, true, true, true, true};
constexpr HiddenControls NoneHidden{};

/// What a case expects the frame to show, starting from the frame as designed. Unnamed
/// fields are what a block of zeros with that row shows.
struct Shown {
    std::string effect;
    std::string label1 = "Parameter 1";
    std::string param1 = "0";
    std::string label2 = "Parameter 2";
    std::string param2 = "0";
    HiddenControls hidden = ResourceHidden;
    std::string resourceLabel = "Filename";
    std::string resource{};
    std::string timeMode = "Instant/Limited";
    std::string time = "0";
    std::string probability = "0\x96"
                              "0";
    std::string throws = "0";
    std::string diceSides = "0";
};

FeatureView viewOf(const Shown& s) {
    FeatureView v;
    v.txtEffect = s.effect;
    v.lblParam1 = {s.label1, !s.hidden.lblParam1};
    v.txtParam1 = {s.param1, !s.hidden.txtParam1};
    v.lblParam2 = {s.label2, !s.hidden.lblParam2};
    v.txtParam2 = {s.param2, !s.hidden.txtParam2};
    v.LblEffectTime = "Effect Time";
    v.txtEffectTime = s.time;
    v.txtprobability = s.probability;
    v.TxtThrows = s.throws;
    v.txtDiceSides = s.diceSides;
    v.TxtEffectTimeMode = s.timeMode;
    v.lblFilename = {s.resourceLabel, !s.hidden.lblFilename};
    v.txtFilename = {s.resource, !s.hidden.txtFilename};
    return v;
}

FeatureBlock block(std::int16_t code, std::int32_t param1 = 0, std::int32_t param2 = 0) {
    FeatureBlock b;
    b.EffectType = code;
    b.Param1 = param1;
    b.Param2 = param2;
    return b;
}

FeatureBlock timed(std::int16_t code, std::uint8_t mode, std::int32_t time) {
    FeatureBlock b = block(code);
    b.Extra2 = mode;      // byte 12, the timing mode
    b.EffectTimeMode = 3; // byte 13, the resistance: not what the frame shows as the mode
    b.EffectTime = time;
    return b;
}

/// A "Make Sound" block as the file stores it: probability FF FF, the name "BOOM" padded with
/// NULs, and bytes in the places that are shown nowhere.
FeatureBlock storedSound() {
    std::array<std::uint8_t, FeatureBlock::Size> bytes{};
    bytes.fill(0x5A);
    const auto put = [&](std::size_t at, std::initializer_list<std::uint8_t> values) {
        for (const std::uint8_t v : values)
            bytes[at++] = v;
    };
    put(0, {174, 0});                            // EffectType
    put(4, {7, 0, 0, 0});                        // Param1
    put(8, {0xFE, 0xFF, 0xFF, 0xFF});            // Param2: -2
    put(12, {4});                                // timing mode: delay, then permanent
    put(13, {2});                                // resistance
    put(14, {0x2C, 0x01, 0, 0});                 // EffectTime: 300
    put(18, {0xFF, 0xFF});                       // Probability
    put(20, {'B', 'O', 'O', 'M', 0, 'X', 0, 0}); // Filename
    put(28, {0xFF, 0xFF, 0xFF, 0x7F});           // Throws
    put(32, {0, 0, 0, 0x80});                    // DiceSides
    return FeatureBlock::decode(bytes);
}

FeatureBlock withResource(FeatureBlock b, std::string_view stored) {
    b.Filename = std::string(stored);
    return b;
}

struct Case {
    const char* what;
    FeatureBlock block;
    Shown shown;
};

const Case Cases[] = {
    // Every row, with its mode set's named and unknown values.
    {"armour class, add",
     block(0, 2, 0),
     {.effect = "Modify Armor Class",
      .label1 = "Value",
      .param1 = "2",
      .label2 = "Mode(Flag)",
      .param2 = "Add to Armor Class"}},
    {"armour class, set base",
     block(0, 1, 16),
     {.effect = "Modify Armor Class",
      .label1 = "Value",
      .param1 = "1",
      .label2 = "Mode(Flag)",
      .param2 = "Set Base Armor Class"}},
    {"armour class, unknown mode",
     block(0, 0, 1),
     {.effect = "Modify Armor Class",
      .label1 = "Value",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :1"}},
    {"worked example",
     [] {
         FeatureBlock b = timed(6, 1, 300);
         b.Param1 = 2;
         b.Param2 = 1;
         b.Probability = 100;
         return b;
     }(),
     {.effect = "Modify Charisma",
      .label1 = "Value",
      .param1 = "2",
      .label2 = "Mode(Flag)",
      .param2 = "Set to value",
      .timeMode = "Instant/Permanent",
      .time = "300",
      .probability = "0\x96"
                     "100"}},
    {"constitution, add",
     block(10, -1, 0),
     {.effect = "Modify Constitution",
      .label1 = "Value",
      .param1 = "-1",
      .label2 = "Mode(Flag)",
      .param2 = "Add value"}},
    {"fire damage",
     block(12, 3, -4),
     {.effect = "Fire Damage Explosion", .param1 = "3", .param2 = "-4"}},
    {"dexterity, percent",
     block(15, 50, 2),
     {.effect = "Modify Dexterity",
      .label1 = "Value",
      .param1 = "50",
      .label2 = "Mode(Flag)",
      .param2 = "Set to value(percent)"}},
    {"double speed keeps the designed captions",
     block(16, 5, 7),
     {.effect = "Double Speed", .param1 = "5", .param2 = "7", .hidden = AllHidden}},
    {"health, percent",
     block(17, 0, 2),
     {.effect = "Modify Health",
      .label1 = "Value",
      .label2 = "Mode(Flag)",
      .param2 = "Set to value(percent)"}},
    {"hit points, mode 3",
     block(18, 10, 3),
     {.effect = "Modify Hit Points",
      .label1 = "Value",
      .param1 = "10",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :3"}},
    {"intelligence, mode -1",
     block(19, 17, -1),
     {.effect = "Modify Intelligence",
      .label1 = "Value",
      .param1 = "17",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :-1"}},
    {"make invisible",
     block(20, 1, 2),
     {.effect = "Make Invisible", .param1 = "1", .param2 = "2", .hidden = AllHidden}},
    {"poison has no named modes",
     block(25, 1, 0),
     {.effect = "Poison Damage",
      .label1 = "Value",
      .param1 = "1",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :0"}},
    {"magic resistance",
     block(31, 10, 1),
     {.effect = "Modify Magic Resistance", .label1 = "Value", .param1 = "10", .param2 = "1"}},
    {"saving throw 33, mode 0",
     block(33, 1, 0),
     {.effect = "Modify Saving Throw (Paralyze/Poison/Death)",
      .label1 = "Value",
      .param1 = "1",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :0"}},
    {"saving throw 34, mode 1",
     block(34, 1, 1),
     {.effect = "Modify Saving Throw (Rod/Staff/Wand)",
      .label1 = "Value",
      .param1 = "1",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :1"}},
    {"saving throw 35, mode 2",
     block(35, 1, 2),
     {.effect = "Modify Saving Throw (Petrify/Polymorph)",
      .label1 = "Value",
      .param1 = "1",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :2"}},
    {"saving throw 36",
     block(36, -2, 0),
     {.effect = "Modify Saving Throw (Breath Weapon)",
      .label1 = "Value",
      .param1 = "-2",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :0"}},
    {"saving throw 37",
     block(37, 3, 0),
     {.effect = "Modify Saving Throw (Spell)",
      .label1 = "Value",
      .param1 = "3",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :0"}},
    {"strength, set",
     block(44, 18, 1),
     {.effect = "Modify Strenght",
      .label1 = "Value",
      .param1 = "18",
      .label2 = "Mode(Flag)",
      .param2 = "Set to value"}},
    {"wisdom, add",
     block(49, 1, 0),
     {.effect = "Modify Wisdom",
      .label1 = "Value",
      .param1 = "1",
      .label2 = "Mode(Flag)",
      .param2 = "Add value"}},
    {"fade colours, FF and FFFFFFFF",
     block(50, 255, -1),
     {.effect = "Fade Character Colors",
      .label1 = "Color Fade End",
      .param1 = "FF",
      .label2 = "Color Increment Delay",
      .param2 = "FFFFFFFF"}},
    {"fade colours, zero and the extremes",
     block(50, 0, std::numeric_limits<std::int32_t>::max()),
     {.effect = "Fade Character Colors",
      .label1 = "Color Fade End",
      .param1 = "0",
      .label2 = "Color Increment Delay",
      .param2 = "7FFFFFFF"}},
    {"fade colours, most negative",
     block(50, std::numeric_limits<std::int32_t>::min(), -16),
     {.effect = "Fade Character Colors",
      .label1 = "Color Fade End",
      .param1 = "80000000",
      .label2 = "Color Increment Delay",
      .param2 = "FFFFFFF0"}},
    {"THAC0 has no named modes",
     block(54, -2, 0),
     {.effect = "Modify THAC0",
      .label1 = "Value",
      .param1 = "-2",
      .label2 = "Mode(Flag)",
      .param2 = "Unknow Mode :0"}},
    {"display string",
     block(139, 12345, 6),
     {.effect = "Display String", .label1 = "String Reference", .param1 = "12345", .param2 = "6"}},
    {"light show",
     block(141, 0, 5),
     {.effect = "Make Light Show", .label2 = "Effect", .param2 = "5"}},
    {"activate icon",
     block(142, 0, 12),
     {.effect = "Activate Icon", .label2 = "Icone", .param2 = "12"}},
    {"make sound as stored",
     storedSound(),
     {.effect = "Make Sound",
      .param1 = "7",
      .param2 = "-2",
      .hidden = NoneHidden,
      .resourceLabel = "Sound File",
      .resource = "BOOM",
      .timeMode = "Delay/Permanent",
      .time = "300",
      .probability = "255\x96"
                     "255",
      .throws = "2147483647",
      .diceSides = "-2147483648"}},
    // The fallback row.
    {"code 1",
     withResource(block(1, 4, 5), {"SPWI101\0", 8}),
     {.effect = "Unknow Effect :1",
      .param1 = "4",
      .param2 = "5",
      .hidden = NoneHidden,
      .resource = "SPWI101"}},
    {"code 175",
     block(175, -4, -5),
     {.effect = "Unknow Effect :175", .param1 = "-4", .param2 = "-5", .hidden = NoneHidden}},
    {"code -1",
     withResource(block(-1), "ABCDEFGH"),
     {.effect = "Unknow Effect :-1", .hidden = NoneHidden, .resource = "ABCDEFGH"}},
    {"code 7",
     block(7, 47, 16),
     {.effect = "Unknow Effect :7", .param1 = "47", .param2 = "16", .hidden = NoneHidden}},
    {"code -32768",
     block(std::numeric_limits<std::int16_t>::min()),
     {.effect = "Unknow Effect :-32768", .hidden = NoneHidden}},
    {"code 32767",
     block(std::numeric_limits<std::int16_t>::max()),
     {.effect = "Unknow Effect :32767", .hidden = NoneHidden}},
    // Resource names are shown untrimmed, up to the first NUL.
    {"name with trailing spaces",
     withResource(block(2), {"AB  \0\0\0\0", 8}),
     {.effect = "Unknow Effect :2", .hidden = NoneHidden, .resource = "AB  "}},
    {"name after a NUL is not shown",
     withResource(block(2), {"A\0BCDEFG", 8}),
     {.effect = "Unknow Effect :2", .hidden = NoneHidden, .resource = "A"}},
    {"name that starts with a NUL",
     withResource(block(2), {"\0BCDEFGH", 8}),
     {.effect = "Unknow Effect :2", .hidden = NoneHidden, .resource = ""}},
    // Time modes.
    {"time mode 0",
     timed(31, 0, -7),
     {.effect = "Modify Magic Resistance",
      .label1 = "Value",
      .timeMode = "Instant/Limited",
      .time = "-7"}},
    {"time mode 1",
     timed(31, 1, 60),
     {.effect = "Modify Magic Resistance",
      .label1 = "Value",
      .timeMode = "Instant/Permanent",
      .time = "60"}},
    {"time mode 2",
     timed(31, 2, 6),
     {.effect = "Modify Magic Resistance",
      .label1 = "Value",
      .timeMode = "Instant/While equipped",
      .time = "6"}},
    {"time mode 10, the last named",
     timed(31, 10, 0),
     {.effect = "Modify Magic Resistance",
      .label1 = "Value",
      .timeMode = "Instant/Limited (ticks)"}},
    {"time mode 11",
     timed(31, 11, 0),
     {.effect = "Modify Magic Resistance", .label1 = "Value", .timeMode = "Unknow Time Mode : 11"}},
    {"time mode 255",
     timed(31, 255, std::numeric_limits<std::int32_t>::min()),
     {.effect = "Modify Magic Resistance",
      .label1 = "Value",
      .timeMode = "Unknow Time Mode : 255",
      .time = "-2147483648"}},
};

TEST(EffectPresentation, ShowsEveryRowModeAndNumberForm) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(presentFeature(c.block, FeatureView{}), viewOf(c.shown));
    }
}

TEST(EffectPresentation, EveryRowOfTheTableHasACase) {
    // The cases above name every row; a row added to the table without a case shows here.
    std::vector<std::int16_t> covered;
    for (const Case& c : Cases)
        if (&effectRow(c.block.EffectType) != &fallbackRow())
            covered.push_back(c.block.EffectType);
    for (const EffectRow& row : effectRows())
        EXPECT_NE(std::find(covered.begin(), covered.end(), row.code), covered.end()) << row.code;
    EXPECT_EQ(effectRows().size(), 25u);
}

TEST(EffectPresentation, LeavesAloneWhatARowDoesNotSetAndHidesIt) {
    const FeatureView charisma = presentFeature(block(6, 2, 1), FeatureView{});

    // Double Speed sets no caption: both keep the previous row's, and as the second still
    // reads "Mode(Flag)" its box keeps the mode text too. All of it is hidden.
    const FeatureView speed = presentFeature(block(16, 9, 8), charisma);
    EXPECT_EQ(speed.lblParam1, (ShownText{"Value", false}));
    EXPECT_EQ(speed.lblParam2, (ShownText{"Mode(Flag)", false}));
    EXPECT_EQ(speed.txtParam1, (ShownText{"9", false}));
    EXPECT_EQ(speed.txtParam2, (ShownText{"Set to value", false}));

    // Only Make Sound and the fallback set the resource caption; another row hides it as is.
    const FeatureView sound = presentFeature(block(174), speed);
    EXPECT_EQ(sound.lblFilename, (ShownText{"Sound File", true}));
    const FeatureView again = presentFeature(block(6, 2, 1), sound);
    EXPECT_EQ(again.lblFilename, (ShownText{"Sound File", false}));
    EXPECT_EQ(presentFeature(block(1), again).lblFilename, (ShownText{"Filename", true}));

    // Nothing else of the previous view survives.
    FeatureView odd = again;
    odd.txtEffect = "Fade Character Colors";
    odd.LblEffectTime = "x";
    odd.txtEffectTime = odd.txtprobability = odd.TxtThrows = odd.txtDiceSides = "x";
    odd.TxtEffectTimeMode = odd.txtFilename.text = "x";
    EXPECT_EQ(presentFeature(block(6, 2, 1), odd), again);
}

} // namespace
} // namespace varnholt
