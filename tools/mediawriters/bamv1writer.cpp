/*
 * Composes palette pictures in memory, plain or wrapped in a zlib stream. The sizes of the tables
 * fix their offsets, and the pixels are encoded before the header is written, because each frame
 * entry must name where its data starts. The parts are then appended in the order those offsets
 * assume and nothing is patched later, so a change to the size of one part has to be matched in
 * the offset arithmetic.
 */
#include "mediawriters/bamv1writer.h"

namespace varnholt::writers {

namespace {

// With rleIndex 0 the pixels 5 0 0 0 7 become 5 0 2 7. Other indexes stay single bytes, while a
// lone rleIndex grows to two. Rows are not kept apart, so a run may go on into the next one.
std::vector<std::uint8_t> encodeRuns(const std::vector<std::uint8_t>& pixels,
                                     std::uint8_t rleIndex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < pixels.size();) {
        if (pixels[i] != rleIndex) {
            out.push_back(pixels[i++]);
            continue;
        }
        std::size_t run = 1;
        // The count byte holds run - 1, so a run ends at 256: 300 such pixels become runs of 256
        // and 44, with counts 255 and 43.
        while (run < 256 && i + run < pixels.size() && pixels[i + run] == rleIndex)
            ++run;
        out.push_back(rleIndex);
        out.push_back(static_cast<std::uint8_t>(run - 1));
        i += run;
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> writeBamV1(const BamV1Picture& picture) {
    const auto frameCount = static_cast<std::uint32_t>(picture.frames.size());
    const auto cycleCount = static_cast<std::uint32_t>(picture.cycles.size());
    std::size_t lookupSize = 0;
    for (const auto& cycle : picture.cycles)
        lookupSize += cycle.size();
    // Two frames, two cycles and four lookup numbers put the palette at 24 + 24 + 8 = 56, the
    // lookup table at 1080 and the pixels at 1088.
    const auto paletteAt =
        static_cast<std::uint32_t>(BamV1FramesAt + 12 * frameCount + 4 * cycleCount);
    const auto lookupAt = static_cast<std::uint32_t>(paletteAt + 1024);
    auto dataAt = static_cast<std::uint32_t>(lookupAt + 2 * lookupSize);

    std::vector<std::vector<std::uint8_t>> data;
    for (const BamV1Frame& frame : picture.frames)
        data.push_back(frame.rle ? encodeRuns(frame.pixels, picture.rleIndex) : frame.pixels);

    ByteWriter out;
    out.text("BAM V1  ").u16(static_cast<std::uint16_t>(frameCount));
    out.u8(static_cast<std::uint8_t>(cycleCount)).u8(picture.rleIndex);
    out.u32(static_cast<std::uint32_t>(BamV1FramesAt)).u32(paletteAt).u32(lookupAt);
    for (std::size_t i = 0; i < picture.frames.size(); ++i) {
        const BamV1Frame& frame = picture.frames[i];
        out.u16(frame.width).u16(frame.height);
        out.u16(static_cast<std::uint16_t>(frame.centreX))
            .u16(static_cast<std::uint16_t>(frame.centreY));
        // Bit 31 marks pixels stored without run-length encoding, the other bits are the offset:
        // such a frame at 1138 is written as 0x80000472.
        out.u32(dataAt | (frame.rle ? 0u : 0x80000000u));
        dataAt += static_cast<std::uint32_t>(data[i].size());
    }
    // Counts the lookup numbers used so far: cycles of 1 and 3 frames are written as (1, 0) and
    // (3, 1).
    std::uint16_t first = 0;
    for (const auto& cycle : picture.cycles) {
        out.u16(static_cast<std::uint16_t>(cycle.size())).u16(first);
        first = static_cast<std::uint16_t>(first + cycle.size());
    }
    // The palette is filled up to 256 entries however few colours are given, since lookupAt counts
    // on its 1024 bytes.
    for (std::size_t i = 0; i < 256; ++i) {
        const Rgba c = i < picture.palette.size() ? picture.palette[i] : Rgba{};
        out.u8(c.b).u8(c.g).u8(c.r).u8(c.a);
    }
    for (const auto& cycle : picture.cycles)
        for (const std::uint16_t frame : cycle)
            out.u16(frame);
    for (const auto& bytes : data)
        out.bytes(bytes);
    return out.take();
}

std::vector<std::uint8_t>
writeBamc(std::span<const std::uint8_t> bamV1,
          std::vector<std::uint8_t> (*encode)(std::span<const std::uint8_t>)) {
    ByteWriter out;
    out.text("BAMCV1  ").u32(static_cast<std::uint32_t>(bamV1.size()));
    out.bytes(encode ? encode(bamV1) : deflate(bamV1));
    return out.take();
}

} // namespace varnholt::writers
