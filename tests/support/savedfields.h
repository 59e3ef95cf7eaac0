#pragma once

#include <cstddef>
#include <utility>

namespace varnholt::test {

/// Whether Save may ever write the byte at `k`: the flag bytes, value (32-bit), lore, weight
/// (32-bit), the four icon names (8 bytes each), speed and THAC0 at 0x84..0x87, the dice sides
/// and dice bytes at 0x88 and 0x8A (never the type bytes beside them), the damage bonus at
/// 0x8C, and 0xA6 and 0x106. Every other byte of an item file must keep its value through any
/// save. Written out here, apart from the field map, so that a wrong entry there shows.
inline bool isSavedFieldByte(std::size_t k) {
    const std::pair<std::size_t, std::size_t> fields[] = {
        {0x18, 1}, {0x1E, 6}, {0x34, 4}, {0x3A, 8}, {0x42, 2}, {0x44, 8}, {0x4C, 4},  {0x58, 8},
        {0x76, 8}, {0x84, 4}, {0x88, 1}, {0x8A, 1}, {0x8C, 2}, {0xA6, 2}, {0x106, 2},
    };
    for (const auto& [at, width] : fields)
        if (k >= at && k < at + width)
            return true;
    return false;
}

} // namespace varnholt::test
