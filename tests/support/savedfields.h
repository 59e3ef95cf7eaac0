#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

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

/// Whether `after` has the length of `before` and the same value in every byte that Save may
/// not write. Quick enough for every input of a fuzz target: the runs of bytes that are no field
/// of Save are found once, and each run is compared as a whole.
inline bool onlySavedFieldsDiffer(std::span<const std::uint8_t> before,
                                  std::span<const std::uint8_t> after) {
    // Below `Scanned` the runs stand in for isSavedFieldByte; from there on, every byte is
    // still looked up (no item file reaches that far, but no byte goes unchecked).
    constexpr std::size_t Scanned = std::size_t{1} << 16;
    static const std::vector<std::pair<std::size_t, std::size_t>> unsavedRuns = [] {
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (std::size_t k = 0; k < Scanned; ++k) {
            if (isSavedFieldByte(k))
                continue;
            if (!runs.empty() && runs.back().second == k)
                runs.back().second = k + 1;
            else
                runs.emplace_back(k, k + 1);
        }
        return runs;
    }();

    const std::size_t size = before.size();
    if (after.size() != size)
        return false;
    for (const auto& [from, to] : unsavedRuns) {
        if (from >= size)
            break;
        const std::size_t end = std::min(to, size);
        if (!std::equal(before.begin() + static_cast<std::ptrdiff_t>(from),
                        before.begin() + static_cast<std::ptrdiff_t>(end),
                        after.begin() + static_cast<std::ptrdiff_t>(from)))
            return false;
    }
    for (std::size_t k = Scanned; k < size; ++k)
        if (before[k] != after[k] && !isSavedFieldByte(k))
            return false;
    return true;
}

} // namespace varnholt::test
