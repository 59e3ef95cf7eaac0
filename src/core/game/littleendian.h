#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// Little-endian integers in the game's files. Callers check the bounds before reading.
namespace varnholt::game::le {

inline std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
           (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

/// Whether [offset, offset + count * size) lies within a buffer of length bytes, computed
/// without overflow for any 32-bit count and offset.
inline bool fits(std::uint64_t offset, std::uint64_t count, std::uint64_t size,
                 std::uint64_t length) {
    return offset <= length && count * size <= length - offset;
}

} // namespace varnholt::game::le
