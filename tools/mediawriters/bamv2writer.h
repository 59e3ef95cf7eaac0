#pragma once

#include <cstdint>
#include <vector>

namespace varnholt::writers {

/// A rectangle cut from a texture page and placed into a frame.
struct BamV2Block {
    std::uint32_t page = 0;
    std::uint32_t sourceX = 0;
    std::uint32_t sourceY = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t targetX = 0;
    std::uint32_t targetY = 0;
};

/// One frame of a texture picture: its size, centre and the blocks that make it up.
struct BamV2Frame {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::int16_t centreX = 0;
    std::int16_t centreY = 0;
    std::vector<BamV2Block> blocks;
};

/// A cycle of a texture picture: a run of frame entries.
struct BamV2Cycle {
    std::uint16_t firstFrame = 0;
    std::uint16_t frameCount = 0;
};

struct BamV2Picture {
    std::vector<BamV2Frame> frames;
    std::vector<BamV2Cycle> cycles;
};

/// A picture of the form "BAM V2  ": header, frame entries, cycle entries, data blocks (the
/// frames' blocks one after another, each frame naming its run of them).
std::vector<std::uint8_t> writeBamV2(const BamV2Picture& picture);

} // namespace varnholt::writers
