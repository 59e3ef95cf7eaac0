#pragma once

#include "base/gamekind.h"
#include "features/featureblock.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// How the features frame presents one effect block: the table of known effect codes with the
/// captions they give the frame, the mode sets, the time modes and the number forms, and the
/// function that turns a block into what the frame shows. Standard C++ only; texts are in the
/// item file's single-byte code page.
namespace varnholt {

/// What a row does with the second parameter before the common step writes the numbers.
enum class SecondParameter {
    Number,          ///< nothing: the common step writes Param2 in decimal
    ArmorClassModes, ///< the armour-class mode named by Param2
    ValueModes,      ///< the value mode named by Param2
    NoNamedModes,    ///< every Param2 is an unknown mode
    Hexadecimal,     ///< Param1 and Param2 in hexadecimal
};

/// The parameter and resource controls that a row can hide.
struct HiddenControls {
    bool lblParam1 = false;
    bool txtParam1 = false;
    bool lblParam2 = false;
    bool txtParam2 = false;
    bool lblFilename = false;
    bool txtFilename = false;

    friend bool operator==(const HiddenControls&, const HiddenControls&) = default;
};

/// One row of the presentation table. A caption left empty (nullopt) is not set by the row:
/// the control keeps the caption it had.
struct EffectRow {
    std::int16_t code;
    std::string_view name;
    std::optional<std::string_view> param1Label;
    std::optional<std::string_view> param2Label;
    SecondParameter second;
    HiddenControls hidden;
    std::optional<std::string_view> resourceLabel;
};

struct NamedMode {
    std::int32_t value;
    std::string_view text;
};

/// The rows of the known effect codes, in ascending code order.
std::span<const EffectRow> effectRows();
/// The row of every code without one of its own; its name is followed by the code.
const EffectRow& fallbackRow();
/// The row of `code`, or the fallback row.
const EffectRow& effectRow(std::int16_t code);
/// The name of the effect `code`: the row's name, or the fallback's name and the code.
std::string effectName(std::int16_t code);

/// The Effect box's text for a code in a game of this kind: the caption above where the
/// presentation names the code, else the name the whole item's view gives it (the game kind's
/// effects), else the caption above ("Unknow Effect :N").
std::string effectBoxText(std::int16_t code, game::GameKind kind);

/// The named modes of a set (empty for every set but the armour-class and value modes).
std::span<const NamedMode> namedModes(SecondParameter set);
/// The text a mode set gives Param2; nullopt for a row without a mode set.
std::optional<std::string> modeText(SecondParameter set, std::int32_t param2);
/// The text of an effect's timing mode (byte 12 of a block): its name in the format's table of
/// effect fields, or "Unknow Time Mode : N" for a number it gives no name.
std::string timeModeText(std::uint8_t mode);
/// The block's two probabilities as the range of the roll that applies it: "0–100", the dash
/// in Windows-1252 as every text of the frame.
std::string probabilityText(const FeatureBlock& b);

/// Decimal: a minus sign for negatives, no grouping, no leading zeros.
std::string decimal(std::int64_t value);
/// Upper-case hexadecimal without prefix or leading zeros; a negative value as its 8-digit
/// two's complement.
std::string hexadecimal(std::int32_t value);

/// A caption or a box's text, and whether the control is visible.
struct ShownText {
    std::string text;
    bool visible = true;

    friend bool operator==(const ShownText&, const ShownText&) = default;
};

/// Everything of the features frame that showing a block sets. A default-made view is the
/// frame as designed: the captions in place, every control visible, the boxes empty.
struct FeatureView {
    std::string txtEffect;
    ShownText lblParam1{"Parameter 1"};
    ShownText txtParam1;
    ShownText lblParam2{"Parameter 2"};
    ShownText txtParam2;
    std::string LblEffectTime = "Effect Time";
    std::string txtEffectTime;
    std::string txtprobability;
    std::string TxtThrows;
    std::string txtDiceSides;
    std::string TxtEffectTimeMode;
    ShownText lblFilename{"Filename"};
    ShownText txtFilename;

    friend bool operator==(const FeatureView&, const FeatureView&) = default;
};

/// What the frame shows for `block` when it showed `previous` before. The result depends on
/// `previous` only where a row leaves a caption or a box alone, and those controls are hidden
/// under that row: what is visible depends on the block alone.
FeatureView presentFeature(const FeatureBlock& block, const FeatureView& previous);

} // namespace varnholt
