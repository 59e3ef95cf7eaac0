#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnholt::game {

/// The most pixels one decoded frame or texture page may have (4096 x 4096). The game shows
/// nothing near it; a larger size in a file is refused before anything is allocated.
inline constexpr std::size_t MaxFramePixels = std::size_t{1} << 24;
/// The most pixels one call may decode in all (a whole cycle, say): twice a frame's limit.
inline constexpr std::size_t MaxDecodePixels = std::size_t{1} << 25;

/// A picture of 32-bit pixels, row by row from the top, each as the bytes R, G, B, A (A 0 is
/// fully transparent). The centre is the point of the frame that the game places on its
/// anchor, in pixels from the top left corner.
struct Image {
    int width = 0;
    int height = 0;
    int centreX = 0;
    int centreY = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace varnholt::game
