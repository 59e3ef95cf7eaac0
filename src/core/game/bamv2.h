#pragma once

#include "base/outcome.h"
#include "game/image.h"
#include "game/pvrzpage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace varnholt::game {

/// The layout of a texture picture ("BAM V2  ", the Enhanced Editions): frame entries, cycle
/// entries and data blocks, each block a rectangle cut from a texture page (MOSnnnn.PVRZ, a
/// separate resource) and placed into its frame. Holds only the header's figures; every call is
/// given the same bytes it was parsed from. Where no block covers a frame, it is transparent.
class BamV2 {
public:
    static constexpr std::size_t HeaderSize = 32;

    /// Checks the header and that the three tables lie inside the file.
    static Outcome<BamV2> parse(std::span<const std::uint8_t> bytes);

    std::size_t cycleCount() const { return mCycleCount; }
    /// Frames in a cycle; 0 for a cycle that does not exist.
    std::size_t frameCount(std::span<const std::uint8_t> bytes, std::size_t cycle) const;

    /// The picture of frame `index` of `cycle`, its blocks cut from the pages `pages` supplies.
    Outcome<Image> frame(std::span<const std::uint8_t> bytes, std::size_t cycle, std::size_t index,
                         const PvrzPages& pages) const;
    /// The pictures of all frames of `cycle`, at most MaxDecodePixels in all.
    Outcome<std::vector<Image>> cycle(std::span<const std::uint8_t> bytes, std::size_t cycle,
                                      const PvrzPages& pages) const;

private:
    struct Frame {
        std::size_t number;
        std::uint16_t width;
        std::uint16_t height;
        std::int16_t centreX;
        std::int16_t centreY;
        std::size_t firstBlock;
        std::size_t blockCount;
    };

    // The last page used, kept while a call decodes: the blocks of a frame, and the frames of
    // a cycle, mostly come from one page. One page at a time bounds the memory held.
    struct PageCache {
        std::optional<std::uint32_t> number;
        std::optional<PvrzPage> page;
    };

    // A failed Outcome holds an empty object, which only it may make.
    template <class, class> friend struct varnholt::Outcome;
    BamV2() = default;

    Outcome<Frame> frameEntry(std::span<const std::uint8_t> bytes, std::size_t cycle,
                              std::size_t index) const;
    Outcome<Image> decode(std::span<const std::uint8_t> bytes, const Frame& frame,
                          const PvrzPages& pages, PageCache& cache) const;

    std::size_t mFrameCount = 0;
    std::size_t mCycleCount = 0;
    std::size_t mBlockCount = 0;
    std::size_t mFramesOffset = 0;
    std::size_t mCyclesOffset = 0;
    std::size_t mBlocksOffset = 0;
};

} // namespace varnholt::game
