/*
 * Turns flat block colours into a compressed PVR texture page. writeFlatPvrz runs the whole chain:
 * it encodes the colours one by one as DXT1 or DXT5 blocks, has writePvr put a header before them,
 * and passes the result to writePvrz, which compresses it behind a size field.
 */
#include "mediawriters/pvrzwriter.h"

namespace varnholt::writers {

namespace {

// Drops the low bits without rounding: (255, 132, 0) gives 31, 33 and 0, packed as 0xFC20.
std::uint16_t rgb565(Rgba c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

} // namespace

std::array<std::uint8_t, 8> flatDxt1Block(Rgba colour) {
    // Equal end points select the mode of three colours and transparent black: index 0 is the
    // colour, index 3 transparency.
    const std::uint16_t c = colour.a == 0 ? 0 : rgb565(colour);
    // One index byte holds a row of four 2-bit indices, so 0xFF selects index 3 for four pixels.
    const std::uint8_t indices = colour.a == 0 ? 0xFF : 0x00;
    return {static_cast<std::uint8_t>(c & 0xFF),
            static_cast<std::uint8_t>(c >> 8),
            static_cast<std::uint8_t>(c & 0xFF),
            static_cast<std::uint8_t>(c >> 8),
            indices,
            indices,
            indices,
            indices};
}

std::array<std::uint8_t, 16> flatDxt5Block(Rgba colour) {
    const std::uint16_t c = rgb565(colour);
    // With equal alpha end points and zero indices, every pixel takes the first alpha; the colour
    // half works likewise.
    return {colour.a,
            colour.a,
            0,
            0,
            0,
            0,
            0,
            0,
            static_cast<std::uint8_t>(c & 0xFF),
            static_cast<std::uint8_t>(c >> 8),
            static_cast<std::uint8_t>(c & 0xFF),
            static_cast<std::uint8_t>(c >> 8),
            0,
            0,
            0,
            0};
}

std::vector<std::uint8_t> writePvr(game::TextureFormat format, std::uint32_t width,
                                   std::uint32_t height, std::span<const std::uint8_t> blocks) {
    ByteWriter out;
    out.u32(0x03525650).u32(0);                                     // version 3, flags
    out.u32(format == game::TextureFormat::Dxt1 ? 7u : 11u).u32(0); // pixel format
    out.u32(0).u32(0);                                              // colour space, channel type
    // The PVR header stores height before width.
    out.u32(height).u32(width).u32(1).u32(1).u32(1).u32(1); // depth, surfaces, faces, mipmaps
    out.u32(0);                                             // metadata size
    out.bytes(blocks);
    return out.take();
}

std::vector<std::uint8_t> writePvrz(std::span<const std::uint8_t> pvr) {
    ByteWriter out;
    // The size is that of the uncompressed texture, so a reader can allocate its buffer before
    // inflating.
    out.u32(static_cast<std::uint32_t>(pvr.size())).bytes(deflate(pvr));
    return out.take();
}

std::vector<std::uint8_t> writeFlatPvrz(game::TextureFormat format, std::uint32_t width,
                                        std::uint32_t height, const std::vector<Rgba>& blocks) {
    // Width and height reach just the header, so the caller must supply matching blocks: 8 x 8
    // pixels need four colours.
    std::vector<std::uint8_t> data;
    for (const Rgba& colour : blocks) {
        if (format == game::TextureFormat::Dxt1) {
            const auto block = flatDxt1Block(colour);
            data.insert(data.end(), block.begin(), block.end());
        } else {
            const auto block = flatDxt5Block(colour);
            data.insert(data.end(), block.begin(), block.end());
        }
    }
    return writePvrz(writePvr(format, width, height, data));
}

} // namespace varnholt::writers
