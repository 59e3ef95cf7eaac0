/*
 * Appends little-endian values to a growing buffer, overwrites values in finished ones, and
 * compresses bytes with zlib. Each append returns the writer, so fields can be chained in file
 * order; take() moves the buffer out and so belongs at the end.
 */
#include "mediawriters/bytewriter.h"

#include <zlib.h>

#include <stdexcept>

namespace varnholt::writers {

ByteWriter& ByteWriter::u8(std::uint8_t v) {
    mBytes.push_back(v);
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t v) {
    mBytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    mBytes.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

ByteWriter& ByteWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        mBytes.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    return *this;
}

ByteWriter& ByteWriter::bytes(std::span<const std::uint8_t> v) {
    mBytes.insert(mBytes.end(), v.begin(), v.end());
    return *this;
}

ByteWriter& ByteWriter::text(std::string_view v, std::size_t width) {
    // Width 0 keeps the text's own length. "AB" at width 4 gives 41 42 00 00, and a text that
    // fills the width gets no zero byte.
    if (width > 0 && v.size() > width)
        v = v.substr(0, width);
    for (const char c : v)
        mBytes.push_back(static_cast<std::uint8_t>(c));
    for (std::size_t i = v.size(); i < width; ++i)
        mBytes.push_back(0);
    return *this;
}

// The buffer is not grown: at() throws std::out_of_range when the field does not fit.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t v) {
    bytes.at(at) = static_cast<std::uint8_t>(v & 0xFF);
    bytes.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes) {
    // compressBound gives an upper limit for the stream, so out has room for it. compress2 then
    // replaces size with the real length, to which out is cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress");
    out.resize(size);
    return out;
}

} // namespace varnholt::writers
