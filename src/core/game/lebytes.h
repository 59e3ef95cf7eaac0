#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// Little-endian integers in the game's files. Every read is of a range that the caller has
/// checked with fits(): the files are hostile, and nothing is read past their end.
namespace varnholt::game::le {

/// True when `length` bytes at `offset` lie inside a buffer of `size` bytes. Counts and offsets
/// come from the files themselves; the sum is taken in 64 bits so it cannot wrap.
inline bool fits(std::size_t size, std::uint64_t offset, std::uint64_t length) {
    return offset <= size && length <= size - offset;
}

inline std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::int16_t i16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(u16(b, at));
}

inline std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
           (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

inline std::uint64_t u64(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint64_t{u32(b, at)} | (std::uint64_t{u32(b, at + 4)} << 32);
}

} // namespace varnholt::game::le
