#pragma once

#include "base/outcome.h"
#include "game/image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnholt::game {

/// How the fourth byte of a palette colour is read.
enum class PaletteAlpha {
    /// As the Enhanced Editions read it: 0 is opaque (the classic games leave it 0), 1 to 255
    /// range from almost transparent to opaque.
    Enhanced,
    /// As the classic games read it: not at all; every colour but the transparent one is opaque.
    Ignored,
};

/// The layout of a palette picture ("BAM V1  "): header, frame entries, cycle entries, palette,
/// frame lookup table and the frames' pixels, each pixel a palette index, run-length encoded
/// or not. Holds only the header's figures; every call is given the same bytes it was parsed
/// from and reads the entries it needs from them, so parsing allocates nothing.
///
/// The transparent colour is the first palette entry of RGB (0, 255, 0), or entry 0 when
/// there is none. It is not the header's compressed index: that one only marks the runs of
/// the run-length encoding (the index followed by a byte n stands for n + 1 pixels of it).
class BamV1 {
public:
    static constexpr std::size_t HeaderSize = 24;

    /// Checks the header and that the frame and cycle entries and the palette lie inside.
    static Outcome<BamV1> parse(std::span<const std::uint8_t> bytes);

    std::size_t cycleCount() const { return mCycleCount; }
    /// Frames in a cycle; 0 for a cycle that does not exist.
    std::size_t frameCount(std::span<const std::uint8_t> bytes, std::size_t cycle) const;

    /// The picture of frame `index` of `cycle`.
    Outcome<Image> frame(std::span<const std::uint8_t> bytes, std::size_t cycle, std::size_t index,
                         PaletteAlpha alpha) const;
    /// The pictures of all frames of `cycle`, at most MaxDecodePixels in all.
    Outcome<std::vector<Image>> cycle(std::span<const std::uint8_t> bytes, std::size_t cycle,
                                      PaletteAlpha alpha) const;

private:
    struct Frame {
        std::size_t number;
        std::uint16_t width;
        std::uint16_t height;
        std::int16_t centreX;
        std::int16_t centreY;
        std::uint32_t dataOffset;
        bool rle;
    };

    // A failed Outcome holds an empty object, which only it may make.
    template <class, class> friend struct varnholt::Outcome;
    BamV1() = default;

    Outcome<Frame> frameEntry(std::span<const std::uint8_t> bytes, std::size_t cycle,
                              std::size_t index) const;
    Outcome<Image> decode(std::span<const std::uint8_t> bytes, const Frame& frame,
                          PaletteAlpha alpha) const;

    std::size_t mFrameCount = 0;
    std::size_t mCycleCount = 0;
    std::uint8_t mRleIndex = 0;
    std::size_t mFramesOffset = 0;
    std::size_t mPaletteOffset = 0;
    std::size_t mLookupOffset = 0;
};

} // namespace varnholt::game
