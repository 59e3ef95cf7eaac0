#pragma once

#include "samples.h"

#include <cstdint>
#include <vector>

namespace varnholt {

/// A square icon of the sample game, drawn by code from the item's shape: a palette picture
/// ("BAM V1  ") of one cycle with one frame of size x size pixels, its centre in the middle,
/// colour 0 the transparent green and colour 1 the outline around the shape. Integer arithmetic
/// only, so the bytes are the same on every machine.
std::vector<std::uint8_t> drawIcon(IconShape shape, std::uint16_t size);

} // namespace varnholt
