#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace varnholt::writers {

/// A colour as the writers take it.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

/// Appends little-endian integers and bytes to a file being composed.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t v);
    ByteWriter& u16(std::uint16_t v);
    ByteWriter& u32(std::uint32_t v);
    ByteWriter& bytes(std::span<const std::uint8_t> v);
    /// The text's bytes, cut or padded with zero bytes to `width` when it is above 0.
    ByteWriter& text(std::string_view v, std::size_t width = 0);

    std::size_t size() const { return mBytes.size(); }
    std::vector<std::uint8_t> take() { return std::move(mBytes); }

private:
    std::vector<std::uint8_t> mBytes;
};

/// Overwrites the little-endian integer at `at` (the file must be long enough): for a test that
/// spoils one field of a well-formed file.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t v);
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v);

/// One zlib stream of the bytes, at zlib's best compression.
std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes);

} // namespace varnholt::writers
