#pragma once

#include <cstddef>
#include <utility>

namespace varnholt::test {

/// Whether Save may ever write the byte at `k`: the flag bytes, value, lore, weight, the four
/// icon names (7 bytes each), the figures at 0x84..0x8D, 0xA6 and 0x106. Every other byte of
/// an item file must keep its value through any save. Written out here, apart from the field
/// map, so that a wrong entry there shows.
inline bool isSavedFieldByte(std::size_t k) {
    const std::pair<std::size_t, std::size_t> fields[] = {
        {0x18, 1}, {0x1E, 6}, {0x34, 2}, {0x3A, 7},  {0x42, 2}, {0x44, 7},
        {0x4C, 2}, {0x58, 7}, {0x76, 7}, {0x84, 10}, {0xA6, 2}, {0x106, 2},
    };
    for (const auto& [at, width] : fields)
        if (k >= at && k < at + width)
            return true;
    return false;
}

} // namespace varnholt::test
