#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// Little-endian integers in byte buffers: every integer of the item file and of the game's
/// archives, string tables and pictures is stored this way. Buffers are always read through
/// these helpers, never by casting structures onto bytes.
///
/// The reads do not check their bounds: the files are hostile, so every range is first checked
/// with fits() (or fitsTable() for a table of entries), and only then read.
namespace varnholt::le {

/// True when `length` bytes at `offset` lie inside a buffer of `size` bytes. Offsets and lengths
/// come from the files themselves; the test is made so that it cannot wrap for any of them.
inline bool fits(std::uint64_t size, std::uint64_t offset, std::uint64_t length) {
    return offset <= size && length <= size - offset;
}

/// True when a table of `count` entries of `entrySize` bytes each, at `offset`, lies inside a
/// buffer of `size` bytes. The product count × entrySize is never formed, so that it cannot wrap.
inline bool fitsTable(std::uint64_t size, std::uint64_t offset, std::uint64_t count,
                      std::uint64_t entrySize) {
    return fits(size, offset, 0) && (entrySize == 0 || count <= (size - offset) / entrySize);
}

inline std::uint8_t u8(std::span<const std::uint8_t> b, std::size_t at) { return b[at]; }

// The bytes are read through one pointer to the first: so the compiler sees one load of the
// whole integer and makes it one (indexing the span at each byte, GCC 12 reads byte by byte).

inline std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    const std::uint8_t* p = b.data() + at;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int16_t i16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(u16(b, at));
}

inline std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    const std::uint8_t* p = b.data() + at;
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

inline std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(u32(b, at));
}

inline std::uint64_t u64(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint64_t{u32(b, at)} | (std::uint64_t{u32(b, at + 4)} << 32);
}

/// The number of `width` bytes (1 to 8) at `at`, without sign.
inline std::uint64_t unsignedOf(std::span<const std::uint8_t> b, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int k = width - 1; k >= 0; --k)
        v = (v << 8) | b[at + static_cast<std::size_t>(k)];
    return v;
}

/// The number of `width` bytes (1 to 8) at `at`, read as two's complement.
inline std::int64_t signedOf(std::span<const std::uint8_t> b, std::size_t at, int width) {
    const std::uint64_t u = unsignedOf(b, at, width);
    if (width >= 8 || (u >> (8 * width - 1)) == 0)
        return static_cast<std::int64_t>(u);
    return static_cast<std::int64_t>(u) - (std::int64_t{1} << (8 * width));
}

/// Writes the lowest `width` bytes (1 to 8) of a number at `at`, lowest first.
inline void put(std::span<std::uint8_t> b, std::size_t at, int width, std::int64_t value) {
    auto u = static_cast<std::uint64_t>(value);
    for (int k = 0; k < width; ++k) {
        b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(u & 0xFFu);
        u >>= 8;
    }
}

/// The lowest `width` bytes (1 to 8) of a number, lowest first.
inline std::vector<std::uint8_t> bytesOf(std::int64_t value, int width) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    put(bytes, 0, width, value);
    return bytes;
}

/// The two bytes of a 16-bit integer, lowest first.
inline std::array<std::uint8_t, 2> bytes16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<std::uint8_t>(u & 0xFFu), static_cast<std::uint8_t>(u >> 8)};
}

/// The four bytes of a 32-bit integer, lowest first.
inline std::array<std::uint8_t, 4> bytes32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u & 0xFFu), static_cast<std::uint8_t>((u >> 8) & 0xFFu),
            static_cast<std::uint8_t>((u >> 16) & 0xFFu), static_cast<std::uint8_t>(u >> 24)};
}

} // namespace varnholt::le
