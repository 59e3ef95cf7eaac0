/*
 * Flattens what locateStructures finds into one list of effect offsets, equipped effects first,
 * where each ability keeps the index and length of its own slice.
 */
#include "item/itemstructures.h"

#include "item/itemlayout.h"

#include <algorithm>

namespace varnholt::item {

ItemStructures structuresOf(std::span<const std::uint8_t> bytes) {
    ItemStructures s;
    const ItemLayout layout = locateStructures(bytes);
    s.format = layout.format;
    const auto add = [&](const EffectRun& run) {
        const auto room = ItemStructures::MostEffects - s.effects.size();
        // A negative count becomes 0 before the unsigned cast. With 65,530 effects already held, a
        // run of 10 adds only 6, and 6 is returned.
        const auto count = static_cast<std::uint32_t>(
            std::min<std::size_t>(static_cast<std::size_t>(std::max(run.present, 0)), room));
        for (std::uint32_t k = 1; k <= count; ++k)
            s.effects.push_back(run.offsetOf(static_cast<int>(k)));
        return count;
    };
    s.equippedCount = add(layout.equipped);
    for (const AbilityPlace& place : layout.abilities) {
        const auto first = static_cast<std::uint32_t>(s.effects.size());
        const std::uint32_t count = add(place.effects);
        s.abilities.push_back({place.offset, first, count});
    }
    return s;
}

} // namespace varnholt::item
