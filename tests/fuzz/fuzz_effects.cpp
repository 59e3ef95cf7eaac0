// Presents any 48 bytes as an effect block, after different earlier views: nothing may crash,
// what is visible may depend on the block alone, and every number shown must read back as the
// value stored.

#include "features/effects.h"
#include "features/featureblock.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using varnholt::FeatureView;
using varnholt::ShownText;

void check(bool condition) {
    if (!condition)
        std::abort();
}

/// The view with every hidden control blanked out: what the user can see.
FeatureView visiblePart(FeatureView v) {
    for (ShownText* control :
         {&v.lblParam1, &v.txtParam1, &v.lblParam2, &v.txtParam2, &v.lblFilename, &v.txtFilename})
        if (!control->visible)
            control->text.clear();
    return v;
}

template <typename T> bool readsBack(const std::string& text, T value, int base = 10) {
    T read{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, base);
    return error == std::errc{} && end == text.data() + text.size() && read == value;
}

bool readsBackHex(const std::string& text, std::int32_t value) {
    if (text.size() > 1 && text.front() == '0')
        return false; // no leading zeros
    for (const char c : text)
        if (c >= 'a' && c <= 'f')
            return false; // upper case only
    return readsBack(text, static_cast<std::uint32_t>(value), 16);
}

/// An earlier view unlike anything a block produces.
FeatureView strangeView() {
    FeatureView v;
    for (ShownText* control :
         {&v.lblParam1, &v.txtParam1, &v.lblParam2, &v.txtParam2, &v.lblFilename, &v.txtFilename})
        *control = {"?", false};
    v.txtEffect = v.LblEffectTime = v.txtEffectTime = v.txtprobability = "?";
    v.TxtThrows = v.txtDiceSides = v.TxtEffectTimeMode = "?";
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != varnholt::FeatureBlock::Size)
        return 0;
    const auto b = varnholt::FeatureBlock::decode(
        std::span<const std::uint8_t>(data, size).first<varnholt::FeatureBlock::Size>());

    const FeatureView designed = varnholt::presentFeature(b, FeatureView{});
    const FeatureView afterModes = varnholt::presentFeature(
        b, varnholt::presentFeature(varnholt::FeatureBlock{}, FeatureView{}));
    const FeatureView afterStrange = varnholt::presentFeature(b, strangeView());

    // What is visible depends on the block alone, and showing the block again changes nothing.
    check(visiblePart(designed) == visiblePart(afterModes));
    check(visiblePart(designed) == visiblePart(afterStrange));
    check(varnholt::presentFeature(b, afterStrange) == afterStrange);

    const FeatureView& v = designed;
    check(v.txtEffect == varnholt::effectName(b.EffectType));
    check(v.LblEffectTime == "Effect Time");
    check(readsBack(v.txtEffectTime, b.EffectTime));
    check(v.txtprobability == varnholt::probabilityText(b));
    check(readsBack(v.TxtThrows, b.Throws));
    check(readsBack(v.txtDiceSides, b.DiceSides));
    check(v.TxtEffectTimeMode == varnholt::timeModeText(b.timingMode()));

    // The resource name: the stored characters up to the first NUL.
    check(v.txtFilename.text.size() <= 8);
    check(v.txtFilename.text.find('\0') == std::string::npos);
    check(b.Filename.compare(0, v.txtFilename.text.size(), v.txtFilename.text) == 0);
    check(v.txtFilename.text.size() == 8 || b.Filename[v.txtFilename.text.size()] == '\0');

    const auto& row = varnholt::effectRow(b.EffectType);
    if (row.second == varnholt::SecondParameter::Hexadecimal) {
        check(readsBackHex(v.txtParam1.text, b.Param1));
        check(readsBackHex(v.txtParam2.text, b.Param2));
    } else {
        check(readsBack(v.txtParam1.text, b.Param1));
        if (const auto mode = varnholt::modeText(row.second, b.Param2))
            check(v.txtParam2.text == *mode);
        else
            check(readsBack(v.txtParam2.text, b.Param2));
    }
    // The resource controls are shown exactly under the rows that caption them.
    check(v.lblFilename.visible == row.resourceLabel.has_value());
    check(v.txtFilename.visible == v.lblFilename.visible);
    return 0;
}
