#pragma once

#include "game/result.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace varnholt::game {

/// The whole content of a file, read with one size query and one read. A file larger than
/// MaxInflatedSize is refused before anything is allocated: none of the game's files comes
/// near it.
Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file);

} // namespace varnholt::game
