#pragma once

#include "game/outcome.h"
#include "game/result.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace varnholt::game {

/// The size of a regular file, or an error naming the file.
Outcome<std::uint64_t> fileSizeOf(const std::filesystem::path& file);

/// The whole content of a file of at most maxSize bytes. A larger file is refused before
/// anything is allocated.
Outcome<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                 std::uint64_t maxSize);

/// size bytes of a file from offset on: the file is opened, the bytes read, the file closed.
/// Fewer bytes than asked for is an error.
Outcome<std::vector<std::uint8_t>> readFileRange(const std::filesystem::path& file,
                                                 std::uint64_t offset, std::uint64_t size);

/// The whole content of a file of at most MaxInflatedSize bytes, as the string table and
/// picture readers take it.
Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file);

} // namespace varnholt::game
