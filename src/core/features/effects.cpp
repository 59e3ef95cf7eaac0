#include "features/effects.h"

#include "item/fieldvalues.h"
#include "item/itemdocument.h"
#include "item/itemtables.h"

#include <algorithm>
#include <array>

namespace varnholt {

namespace {

using enum SecondParameter;

constexpr std::string_view FadeCharacterColors = "Fade Character Colors";
constexpr std::string_view ModeFlag = "Mode(Flag)";
constexpr std::string_view UnknownEffect = "Unknow Effect :";
constexpr std::string_view UnknownMode = "Unknow Mode :";
constexpr std::string_view UnknownTimeMode = "Unknow Time Mode : ";

constexpr HiddenControls ResourceHidden{.lblFilename = true, .txtFilename = true};
constexpr HiddenControls AllHidden{true, true, true, true, true, true};
constexpr HiddenControls NoneHidden{};

// clang-format off
constexpr std::array Rows{
    EffectRow{0,   "Modify Armor Class",      "Value",            ModeFlag,                ArmorClassModes, ResourceHidden, {}},
    EffectRow{6,   "Modify Charisma",         "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{10,  "Modify Constitution",     "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{12,  "Fire Damage Explosion",   "Parameter 1",      "Parameter 2",           Number,          ResourceHidden, {}},
    EffectRow{15,  "Modify Dexterity",        "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{16,  "Double Speed",            {},                 {},                      Number,          AllHidden,      {}},
    EffectRow{17,  "Modify Health",           "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{18,  "Modify Hit Points",       "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{19,  "Modify Intelligence",     "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{20,  "Make Invisible",          {},                 {},                      Number,          AllHidden,      {}},
    EffectRow{25,  "Poison Damage",           "Value",            ModeFlag,                NoNamedModes,    ResourceHidden, {}},
    EffectRow{31,  "Modify Magic Resistance", "Value",            "Parameter 2",           Number,          ResourceHidden, {}},
    EffectRow{33,  "Modify Saving Throw (Paralyze/Poison/Death)",
                                              "Value",            ModeFlag,                NoNamedModes,    ResourceHidden, {}},
    EffectRow{34,  "Modify Saving Throw (Rod/Staff/Wand)",
                                              "Value",            ModeFlag,                NoNamedModes,    ResourceHidden, {}},
    EffectRow{35,  "Modify Saving Throw (Petrify/Polymorph)",
                                              "Value",            ModeFlag,                NoNamedModes,    ResourceHidden, {}},
    EffectRow{36,  "Modify Saving Throw (Breath Weapon)",
                                              "Value",            ModeFlag,                NoNamedModes,    ResourceHidden, {}},
    EffectRow{37,  "Modify Saving Throw (Spell)",
                                              "Value",            ModeFlag,                NoNamedModes,    ResourceHidden, {}},
    EffectRow{44,  "Modify Strenght",         "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{49,  "Modify Wisdom",           "Value",            ModeFlag,                ValueModes,      ResourceHidden, {}},
    EffectRow{50,  FadeCharacterColors,       "Color Fade End",   "Color Increment Delay", Hexadecimal,     ResourceHidden, {}},
    EffectRow{54,  "Modify THAC0",            "Value",            ModeFlag,                NoNamedModes,    ResourceHidden, {}},
    EffectRow{139, "Display String",          "String Reference", "Parameter 2",           Number,          ResourceHidden, {}},
    EffectRow{141, "Make Light Show",         "Parameter 1",      "Effect",                Number,          ResourceHidden, {}},
    EffectRow{142, "Activate Icon",           "Parameter 1",      "Icone",                 Number,          ResourceHidden, {}},
    EffectRow{174, "Make Sound",              "Parameter 1",      "Parameter 2",           Number,          NoneHidden,     "Sound File"},
};

// Its code is not looked at.
constexpr EffectRow Fallback{0, UnknownEffect, "Parameter 1", "Parameter 2", Number, NoneHidden, "Filename"};

constexpr std::array ArmorClassModeNames{
    NamedMode{0,  "Add to Armor Class"},
    NamedMode{16, "Set Base Armor Class"},
};

constexpr std::array ValueModeNames{
    NamedMode{0, "Add value"},
    NamedMode{1, "Set to value"},
    NamedMode{2, "Set to value(percent)"},
};

// clang-format on

static_assert(std::ranges::is_sorted(Rows, {}, &EffectRow::code));

std::string text(std::string_view view) { return std::string(view); }

/// The resource name as a box shows it: the stored characters up to the first NUL.
std::string resourceText(const std::string& stored) { return stored.substr(0, stored.find('\0')); }

} // namespace

std::span<const EffectRow> effectRows() { return Rows; }

const EffectRow& fallbackRow() { return Fallback; }

const EffectRow& effectRow(std::int16_t code) {
    const auto found = std::ranges::lower_bound(Rows, code, {}, &EffectRow::code);
    return found != Rows.end() && found->code == code ? *found : Fallback;
}

std::string effectName(std::int16_t code) {
    const EffectRow& row = effectRow(code);
    return &row == &Fallback ? text(row.name) + decimal(code) : text(row.name);
}

std::string effectBoxText(std::int16_t code, game::GameKind kind) {
    if (&effectRow(code) == &Fallback)
        if (const auto named = item::effectCodeName(code, kind))
            return std::string(*named);
    return effectName(code);
}

std::span<const NamedMode> namedModes(SecondParameter set) {
    switch (set) {
    case ArmorClassModes:
        return ArmorClassModeNames;
    case ValueModes:
        return ValueModeNames;
    case Number:
    case NoNamedModes:
    case Hexadecimal:
        break;
    }
    return {};
}

std::optional<std::string> modeText(SecondParameter set, std::int32_t param2) {
    if (set != ArmorClassModes && set != ValueModes && set != NoNamedModes)
        return std::nullopt;
    for (const NamedMode& mode : namedModes(set))
        if (mode.value == param2)
            return text(mode.text);
    return text(UnknownMode) + decimal(param2);
}

std::string timeModeText(std::uint8_t mode) {
    // The names of the item format's own table of effect fields, so that the frame and the
    // whole-item view name a timing mode alike.
    static const item::FieldRow* const timing =
        item::findField(item::effectFields(ItemFormat::V1), "TimingMode");
    const std::string_view name = timing ? item::valueName(*timing, mode) : std::string_view{};
    if (!name.empty())
        return text(name);
    return text(UnknownTimeMode) + decimal(mode);
}

std::string probabilityText(const FeatureBlock& b) {
    // The frame's texts are in the item's code page, Windows-1252, where 0x96 is the en dash.
    return decimal(b.probabilityLow()) + "\x96" + decimal(b.probabilityHigh());
}

std::string decimal(std::int64_t value) { return std::to_string(value); }

std::string hexadecimal(std::int32_t value) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(value); // two's complement for negatives
    std::string out;
    do {
        out.insert(out.begin(), Digits[bits & 0xFu]);
        bits >>= 4;
    } while (bits != 0);
    return out;
}

FeatureView presentFeature(const FeatureBlock& b, const FeatureView& previous) {
    FeatureView v = previous;

    // The row's own part, in the order of its columns.
    const EffectRow& row = effectRow(b.EffectType);
    v.txtEffect = effectName(b.EffectType);
    if (row.param1Label)
        v.lblParam1.text = *row.param1Label;
    if (row.param2Label)
        v.lblParam2.text = *row.param2Label;
    if (auto mode = modeText(row.second, b.Param2))
        v.txtParam2.text = std::move(*mode);
    if (row.second == Hexadecimal) {
        v.txtParam1.text = hexadecimal(b.Param1);
        v.txtParam2.text = hexadecimal(b.Param2);
    }
    if (row.resourceLabel)
        v.lblFilename.text = *row.resourceLabel;
    // The six controls are shown again, then the row hides its own.
    v.lblParam1.visible = !row.hidden.lblParam1;
    v.txtParam1.visible = !row.hidden.txtParam1;
    v.lblParam2.visible = !row.hidden.lblParam2;
    v.txtParam2.visible = !row.hidden.txtParam2;
    v.lblFilename.visible = !row.hidden.lblFilename;
    v.txtFilename.visible = !row.hidden.txtFilename;

    // What every block shows. The parameters are written as numbers unless the row has just
    // written them in another form, which the comparisons read from the texts just set.
    if (v.txtEffect != FadeCharacterColors)
        v.txtParam1.text = decimal(b.Param1);
    if (v.txtEffect != FadeCharacterColors && v.lblParam2.text != ModeFlag)
        v.txtParam2.text = decimal(b.Param2);
    v.TxtEffectTimeMode = timeModeText(b.timingMode());
    v.LblEffectTime = "Effect Time";
    v.txtEffectTime = decimal(b.EffectTime);
    v.txtprobability = probabilityText(b);
    v.TxtThrows = decimal(b.Throws);
    v.txtDiceSides = decimal(b.DiceSides);
    v.txtFilename.text = resourceText(b.Filename);
    return v;
}

} // namespace varnholt
