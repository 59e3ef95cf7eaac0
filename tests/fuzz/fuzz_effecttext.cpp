// Reads any text as effects pasted from the clipboard (effectsFromText), and any 48 bytes and
// the words after them as an effect and FIELD=VALUE pairs over it (effectFromPairs): nothing
// may crash or hang, every effect read is a whole block, an effect's text reads back as the
// very block it was made of, and setting the same pairs twice changes nothing the second time.

#include "item/itemshape.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using varnholt::item::Block;

void check(bool condition) {
    if (!condition)
        std::abort();
}

constexpr std::size_t EffectBytes = 48;

/// The effect's text reads back as the block.
void readsBack(const Block& block) {
    const auto back = varnholt::item::effectsFromText(varnholt::item::effectText(block));
    check(back.ok() && back.value == std::vector<Block>{block});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto effects = varnholt::item::effectsFromText(text);
    if (effects.ok()) {
        check(!effects.value.empty());
        std::string lines;
        for (const Block& effect : effects.value) {
            check(effect.size() == EffectBytes);
            lines += varnholt::item::effectText(effect) + "\n";
        }
        // The texts of the effects read, one a line, read back as the effects.
        const auto back = varnholt::item::effectsFromText(lines);
        check(back.ok() && back.value == effects.value);
    } else {
        check(effects.error == "the text holds no effect" || effects.error.starts_with("line "));
    }

    // The first 48 bytes as a block, the words after them as pairs over it.
    if (size < EffectBytes)
        return 0;
    const Block start(data, data + EffectBytes);
    readsBack(start);
    std::istringstream words{std::string(text.substr(EffectBytes))};
    std::vector<std::string> pairs;
    for (std::string word; words >> word;)
        pairs.push_back(word);
    const auto set = varnholt::item::effectFromPairs(start, pairs);
    if (!set.ok()) {
        check(!set.error.empty());
        return 0;
    }
    check(set.value.size() == EffectBytes);
    if (pairs.empty())
        check(set.value == start);
    readsBack(set.value);
    const auto again = varnholt::item::effectFromPairs(set.value, pairs);
    check(again.ok() && again.value == set.value);
    return 0;
}
