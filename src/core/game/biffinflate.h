#pragma once

#include "game/inflate.h"
#include "game/outcome.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varnholt::game {

/// The uncompressed BIFF inside a "BIF V1.0" file (header: signature, length of a file name,
/// the name, uncompressed length, compressed length; then one zlib stream).
Outcome<std::vector<std::uint8_t>> inflateBifV10(std::span<const std::uint8_t> file);

/// The uncompressed BIFF inside a "BIFCV1.0" file (header: signature, uncompressed length;
/// then blocks of decompressed size, compressed size and a zlib stream each). The blocks must
/// give exactly the declared length.
Outcome<std::vector<std::uint8_t>> inflateBifc(std::span<const std::uint8_t> file);

} // namespace varnholt::game
