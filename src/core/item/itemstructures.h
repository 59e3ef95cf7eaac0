#pragma once

#include "item/itemdocument.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnholt::item {

/// Where each structure of an item starts, found once (as locateStructures finds them) so that
/// any number of questions can be asked of the item without finding them again.
struct ItemStructures {
    struct Ability {
        std::int64_t offset = 0;
        std::uint32_t firstEffect = 0; ///< its first effect in `effects`
        std::uint32_t effectCount = 0;
    };

    ItemFormat format = ItemFormat::NotItem;
    /// The abilities whose first byte lies inside the file, in order.
    std::vector<Ability> abilities;
    /// Where each effect block that starts inside the file starts: the equipped effects first,
    /// in the order the game applies them, then each ability's in turn; at most MostEffects.
    std::vector<std::int64_t> effects;
    std::uint32_t equippedCount = 0;

    /// The most effects kept of one item. An item of the game has a few dozen; only a damaged
    /// or hand-made file has more, as ability after ability names the same thousands of blocks
    /// (up to 65,535 times 65,535), and then the effects after these are not looked at, so that
    /// such a file can neither fill the memory nor hold a search up.
    static constexpr std::size_t MostEffects = 65536;
};

/// The structures of an item's bytes.
ItemStructures structuresOf(std::span<const std::uint8_t> bytes);

} // namespace varnholt::item
