#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

/// Little-endian integers in byte buffers. Every integer of an item file is stored this way;
/// the buffers are always read through these helpers, never by casting structures onto bytes.
namespace varnholt::le {

inline std::uint8_t u8(std::span<const std::uint8_t> b, std::size_t at) { return b[at]; }

inline std::int16_t i16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

inline std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at) {
    const std::uint32_t v = std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
                            (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
    return static_cast<std::int32_t>(v);
}

inline std::array<std::uint8_t, 2> bytes16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<std::uint8_t>(u & 0xFFu), static_cast<std::uint8_t>(u >> 8)};
}

inline std::array<std::uint8_t, 4> bytes32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u & 0xFFu), static_cast<std::uint8_t>((u >> 8) & 0xFFu),
            static_cast<std::uint8_t>((u >> 16) & 0xFFu), static_cast<std::uint8_t>(u >> 24)};
}

} // namespace varnholt::le
