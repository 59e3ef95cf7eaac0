#pragma once

#include "base/outcome.h"
#include "item/fileaccess.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// The one write of field edits into an item file: in place, and only into the file as it was
/// read.
namespace varnholt::item {

/// One field's new bytes at their place in the file.
struct Edit {
    std::string address; ///< as FieldAddress::text(), or the editor's own name of the field
    std::int64_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

enum class InPlaceStatus {
    Saved,      ///< every edit written, the file flushed and closed
    NotOpened,  ///< the file cannot be opened for writing (removed, renamed, locked); nothing
                ///< written
    Changed,    ///< the file no longer holds the bytes it held when read; nothing written
    NotItemV1,  ///< the file does not start with "ITM V1  "; nothing written
    WriteError, ///< reading it, a write or the close failed: the file may be partly written
};

/// What an in-place write did: its kind, and why in a few plain words when it was not Saved.
using InPlaceResult = Outcome<Done, InPlaceStatus>;

/// Writes the edits into the file at `path`, in place, in their order, and nothing else, as one
/// step: the file is opened for update, read whole through the same handle and compared with
/// `expected` (its bytes as they were read, or as last saved), and only when every byte is the
/// same are the edits written, the file flushed and closed. A file that another program changed
/// in any way since (a field, a moved effect, another length) is left as it is now; one it
/// wrote again with the same bytes is saved. Only ITM V1 files are written. An edit that does
/// not lie inside the file is a fault of the caller's: nothing is written, WriteError.
InPlaceResult writeInPlace(const std::filesystem::path& path,
                           std::span<const std::uint8_t> expected, std::span<const Edit> edits,
                           FileAccess& files = systemFiles());

/// What the file at `path` holds now, against the bytes it held when read.
enum class FileOnDisk {
    Same,    ///< exactly the bytes expected
    Changed, ///< other bytes, or another length
    Missing, ///< no longer there to be read (removed or renamed), or unreadable
};

/// Compares the file as it is now with `expected`, reading it whole.
FileOnDisk compareWithFile(const std::filesystem::path& path,
                           std::span<const std::uint8_t> expected,
                           FileAccess& files = systemFiles());

/// Applies edits to bytes in memory, as writeInPlace writes them into the file. Edits reaching
/// past the end are not applied.
void applyEdits(std::vector<std::uint8_t>& bytes, std::span<const Edit> edits);

} // namespace varnholt::item
