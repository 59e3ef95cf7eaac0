#include "item/inplace.h"

#include "item/itemtables.h"

#include <algorithm>
#include <array>

namespace varnholt::item {

namespace {

/// Reads the whole file through an open handle and tells whether it holds exactly `expected`.
/// False in `read` when the file failed to read.
bool holdsExactly(RandomAccessFile& file, std::int64_t length,
                  std::span<const std::uint8_t> expected, bool& read) {
    read = true;
    if (length != static_cast<std::int64_t>(expected.size()))
        return false;
    // Compared a block at a time: an item is small, but the file may be anything.
    std::array<std::uint8_t, 64 * 1024> block{};
    for (std::size_t at = 0; at < expected.size(); at += block.size()) {
        const std::size_t n = std::min(block.size(), expected.size() - at);
        const auto part = std::span(block).first(n);
        if (!file.read(static_cast<std::int64_t>(at), part)) {
            read = false;
            return false;
        }
        if (!std::equal(part.begin(), part.end(),
                        expected.begin() + static_cast<std::ptrdiff_t>(at)))
            return false;
    }
    return true;
}

} // namespace

InPlaceResult writeInPlace(const std::filesystem::path& path,
                           std::span<const std::uint8_t> expected, std::span<const Edit> edits,
                           FileAccess& files) {
    const auto file = files.openForUpdate(path);
    if (!file)
        return InPlaceResult::failure(InPlaceStatus::NotOpened,
                                      "the file cannot be opened for writing (" +
                                          whyNotOpened(path) + "); nothing was written");
    const auto fail = [&](InPlaceStatus status, std::string message) {
        file->close();
        return InPlaceResult::failure(status, std::move(message));
    };
    const std::int64_t length = file->length();
    if (length < 0)
        return fail(InPlaceStatus::WriteError, "reading the file failed; nothing was written");
    bool read = true;
    // The comparison and the writes go through the one handle, so that nothing another program
    // writes before the comparison can be written over by the edits.
    if (!holdsExactly(*file, length, expected, read))
        return read ? fail(InPlaceStatus::Changed,
                           "the file was changed by another program since it was read; nothing "
                           "was written")
                    : fail(InPlaceStatus::WriteError,
                           "reading the file failed; nothing was written");
    // Only the layout whose positions the editor knows is written: in the other item layouts
    // and in any other file the same positions hold other things.
    if (expected.size() < SignatureSize ||
        formatOfSignature(expected.first(SignatureSize)) != ItemFormat::V1)
        return fail(InPlaceStatus::NotItemV1,
                    "not a Baldur's Gate item file (ITM V1); nothing was written");
    for (const Edit& e : edits)
        if (e.offset < 0 || e.offset + static_cast<std::int64_t>(e.bytes.size()) > length)
            return fail(InPlaceStatus::WriteError,
                        e.address + " reaches past the end of the file; nothing was written");
    bool ok = true;
    for (const Edit& e : edits)
        if (ok)
            ok = file->write(e.offset, e.bytes);
    const bool closed = file->close();
    if (!ok || !closed)
        return InPlaceResult::failure(InPlaceStatus::WriteError,
                                      "writing failed: the file may be partly written");
    return {};
}

FileOnDisk compareWithFile(const std::filesystem::path& path,
                           std::span<const std::uint8_t> expected, FileAccess& files) {
    const auto file = files.openForReading(path);
    if (!file)
        return FileOnDisk::Missing;
    const std::int64_t length = file->length();
    bool read = true;
    const bool same = length >= 0 && holdsExactly(*file, length, expected, read);
    file->close();
    if (length < 0 || !read)
        return FileOnDisk::Missing;
    return same ? FileOnDisk::Same : FileOnDisk::Changed;
}

void applyEdits(std::vector<std::uint8_t>& bytes, std::span<const Edit> edits) {
    for (const Edit& e : edits)
        if (e.offset >= 0 && e.offset + static_cast<std::int64_t>(e.bytes.size()) <=
                                 static_cast<std::int64_t>(bytes.size()))
            std::copy(e.bytes.begin(), e.bytes.end(), bytes.begin() + e.offset);
}

} // namespace varnholt::item
