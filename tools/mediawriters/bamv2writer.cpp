/*
 * Composes a picture whose frames are put together from rectangles of texture pages. It counts the
 * blocks over all frames, derives the table offsets from the counts, and appends header, frames,
 * cycles and blocks in that order. The frame entries and the blocks are written by walking the
 * frames in the same order, which is what makes a frame's first block number lead to its own
 * blocks.
 */
#include "mediawriters/bamv2writer.h"

#include "mediawriters/bytewriter.h"

namespace varnholt::writers {

std::vector<std::uint8_t> writeBamV2(const BamV2Picture& picture) {
    constexpr std::uint32_t HeaderSize = 32;
    const auto frameCount = static_cast<std::uint32_t>(picture.frames.size());
    const auto cycleCount = static_cast<std::uint32_t>(picture.cycles.size());
    std::uint32_t blockCount = 0;
    for (const BamV2Frame& frame : picture.frames)
        blockCount += static_cast<std::uint32_t>(frame.blocks.size());
    const std::uint32_t framesAt = HeaderSize;
    // Two frames and two cycles put the cycles at 32 + 24 = 56 and the blocks at 56 + 8 = 64.
    const std::uint32_t cyclesAt = framesAt + 12 * frameCount;
    const std::uint32_t blocksAt = cyclesAt + 4 * cycleCount;

    ByteWriter out;
    out.text("BAM V2  ").u32(frameCount).u32(cycleCount).u32(blockCount);
    out.u32(framesAt).u32(cyclesAt).u32(blocksAt);
    // Frames with 2 blocks and 1 block get the runs (0, 2) and (2, 1).
    std::uint16_t first = 0;
    for (const BamV2Frame& frame : picture.frames) {
        out.u16(frame.width).u16(frame.height);
        out.u16(static_cast<std::uint16_t>(frame.centreX))
            .u16(static_cast<std::uint16_t>(frame.centreY));
        out.u16(first).u16(static_cast<std::uint16_t>(frame.blocks.size()));
        first = static_cast<std::uint16_t>(first + frame.blocks.size());
    }
    // The count goes before the first frame, the reverse of the order in BamV2Cycle.
    for (const BamV2Cycle& cycle : picture.cycles)
        out.u16(cycle.frameCount).u16(cycle.firstFrame);
    for (const BamV2Frame& frame : picture.frames)
        for (const BamV2Block& b : frame.blocks)
            out.u32(b.page)
                .u32(b.sourceX)
                .u32(b.sourceY)
                .u32(b.width)
                .u32(b.height)
                .u32(b.targetX)
                .u32(b.targetY);
    return out.take();
}

} // namespace varnholt::writers
