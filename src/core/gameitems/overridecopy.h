#pragma once

#include "base/outcome.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace varnholt::game {

/// The file of a copy into a game's override folder.
struct OverrideCopy {
    /// What copying a resource into the override folder did: the kind of its outcome.
    enum class Status {
        Written,    ///< `file` holds the bytes, whole
        UnsafeName, ///< the resource name cannot be a file name; nothing was written
        Exists,     ///< override holds a file of this name in some case (`shownName`); untouched
        Failed,     ///< nothing was written: the error says why
    };
    /// The file written, or the one found in its place.
    std::filesystem::path file;
    /// The file as a modder names it: "override/NAME.ITM" (the name found on disk for Exists).
    std::string shownName;
};

/// What copying a resource into a game's override folder did: its kind, the file, and why
/// nothing was written.
using OverrideCopyResult = Outcome<OverrideCopy, OverrideCopy::Status>;

/// The file a copy of a resource into a game's override folder is written to: NAME.EXT in the
/// folder override as found in any case, else in the one copyToOverride makes.
std::filesystem::path overrideCopyFile(const std::filesystem::path& gameFolder,
                                       std::string_view name, std::string_view extension);

/// Copies a resource's bytes into the override folder of a game as NAME.EXT: only when the
/// resource name can name nothing but a file there (safeName and isSafeResourceName); never
/// over a file the game would take for it (the same name in any case); written whole or not at
/// all. The folder override is made when the game has none.
OverrideCopyResult copyToOverride(const std::filesystem::path& gameFolder, std::string_view name,
                                  bool safeName, std::string_view extension,
                                  std::span<const std::uint8_t> bytes);

} // namespace varnholt::game
