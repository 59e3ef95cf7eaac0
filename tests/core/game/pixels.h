#pragma once

#include "game/image.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace varnholt::game {

/// One pixel as R, G, B, A, for expectations written out literally.
using Pixel = std::array<int, 4>;

/// The pixels of a picture row by row, for comparing whole pictures with a literal list.
inline std::vector<Pixel> pixelsOf(const Image& image) {
    std::vector<Pixel> pixels;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        pixels.push_back({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]});
    return pixels;
}

} // namespace varnholt::game
