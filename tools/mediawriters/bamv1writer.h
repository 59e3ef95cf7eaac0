#pragma once

#include "mediawriters/bytewriter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varnholt::writers {

/// One frame of a palette picture: its size, centre and pixels (palette indexes, row by row).
struct BamV1Frame {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::int16_t centreX = 0;
    std::int16_t centreY = 0;
    std::vector<std::uint8_t> pixels;
    bool rle = true; ///< run-length encode the runs of the picture's rleIndex
};

/// A palette picture: up to 256 colours (the rest are black with alpha 0), the compressed
/// index, the frames, and the cycles, each a list of frame numbers.
struct BamV1Picture {
    std::vector<Rgba> palette;
    std::uint8_t rleIndex = 0;
    std::vector<BamV1Frame> frames;
    std::vector<std::vector<std::uint16_t>> cycles;
};

/// Header offsets of the composed file.
inline constexpr std::size_t BamV1FramesAt = 24;

/// A picture of the form "BAM V1  ": header, frame entries (at BamV1FramesAt), cycle entries,
/// palette, frame lookup table (the cycles' lists one after another), the frames' pixels.
std::vector<std::uint8_t> writeBamV1(const BamV1Picture& picture);

/// The compressed form "BAMCV1  " of a picture's bytes, its zlib stream made by `encode` (by
/// deflate when null).
std::vector<std::uint8_t>
writeBamc(std::span<const std::uint8_t> bamV1,
          std::vector<std::uint8_t> (*encode)(std::span<const std::uint8_t>) = nullptr);

} // namespace varnholt::writers
