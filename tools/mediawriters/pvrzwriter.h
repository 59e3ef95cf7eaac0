#pragma once

#include "mediawriters/bytewriter.h"

#include "game/pvrzpage.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace varnholt::writers {

/// A DXT1 block of one flat colour; a colour of alpha 0 gives a transparent block. The colour is
/// stored in 5-6-5 bits: exact for components that survive that (0, 132, 255, ...).
std::array<std::uint8_t, 8> flatDxt1Block(Rgba colour);
/// A DXT5 block of one flat colour and alpha.
std::array<std::uint8_t, 16> flatDxt5Block(Rgba colour);

/// A PVR version 3 texture of the given size whose data is `blocks` (DXT1 or DXT5 blocks, row
/// by row), with no metadata.
std::vector<std::uint8_t> writePvr(game::TextureFormat format, std::uint32_t width,
                                   std::uint32_t height, std::span<const std::uint8_t> blocks);

/// A texture page file: the texture's size, then the texture in one zlib stream.
std::vector<std::uint8_t> writePvrz(std::span<const std::uint8_t> pvr);

/// A texture page whose 4x4 blocks each have one colour, given row by row.
std::vector<std::uint8_t> writeFlatPvrz(game::TextureFormat format, std::uint32_t width,
                                        std::uint32_t height, const std::vector<Rgba>& blocks);

} // namespace varnholt::writers
