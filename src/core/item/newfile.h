#pragma once

#include "base/outcome.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace varnholt {

/// What writeNewFile did: the kind of an outcome of writing a new file.
enum class NewFileStatus {
    Written, ///< the file holds the bytes, whole
    Exists,  ///< a file of that name was there already: it is untouched, nothing was written
    Failed,  ///< nothing was written (error says why); no file of that name was made
};

/// What writeNewFile did: its kind, and why nothing was written, in plain words (empty when
/// written).
using NewFileResult = Outcome<Done, NewFileStatus>;

/// Writes a file that must not exist yet, whole or not at all: the bytes go into a temporary
/// file beside it, which is flushed to the disk and then given the file's name in one step that
/// refuses to replace a file made there meanwhile. A crash, a full disk or a failed write leave
/// no file of that name, and a file of that name is never overwritten. The temporary file is
/// removed on every failure.
NewFileResult writeNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

/// A temporary file made beside another (its path the value), or why none was made.
using TemporaryFile = Outcome<std::filesystem::path>;

/// Writes the bytes into a new hidden file beside `file`, flushed to the disk and closed. On
/// any failure the temporary file is removed and the error says why. `failAfter` (for tests)
/// makes the write fail as on a full disk after that many bytes; -1 never.
TemporaryFile writeTemporaryBeside(const std::filesystem::path& file,
                                   std::span<const std::uint8_t> bytes,
                                   std::int64_t failAfter = -1);

/// Gives the file `from` the name `to` in one step, replacing the file of that name, which
/// lends it its permissions; the folder is flushed. Empty when done, else the system's words.
std::string replaceFileName(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace varnholt
