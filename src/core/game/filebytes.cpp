#include "game/filebytes.h"

#include "game/inflate.h"

#include <fstream>
#include <limits>
#include <system_error>

namespace varnholt::game {

namespace {

std::string shown(const std::filesystem::path& file) { return file.filename().string(); }

template <class Bytes>
Outcome<Bytes> readRange(const std::filesystem::path& file, std::uint64_t offset,
                         std::uint64_t size) {
    using Read = Outcome<Bytes>;
    if (size > std::numeric_limits<std::streamsize>::max() ||
        offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max()))
        return Read::failure(shown(file) + ": range out of reach");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Read::failure(shown(file) + ": cannot be opened");
    if (offset > 0 && !in.seekg(static_cast<std::streamoff>(offset)))
        return Read::failure(shown(file) + ": cannot seek to " + hexOffset(offset));
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uint64_t>(in.gcount()) != size)
        return Read::failure(shown(file) + ": " + std::to_string(size) + " bytes at " +
                             hexOffset(offset) + " cannot be read (the file is shorter)");
    return Read::success(std::move(bytes));
}

template <class Bytes>
Outcome<Bytes> readWhole(const std::filesystem::path& file, std::uint64_t maxSize) {
    using Read = Outcome<Bytes>;
    const auto size = fileSizeOf(file);
    if (!size.ok())
        return Read::failure(size.error);
    if (size.value > maxSize)
        return Read::failure(shown(file) + ": " + std::to_string(size.value) +
                             " bytes, more than the " + std::to_string(maxSize) +
                             " such a file may have");
    return readRange<Bytes>(file, 0, size.value);
}

} // namespace

Outcome<std::uint64_t> fileSizeOf(const std::filesystem::path& file) {
    // The size query fails for anything but a regular file (a folder, a device), so the kind
    // of file is asked only to word the error.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec)
        return Outcome<std::uint64_t>::success(size);
    if (!std::filesystem::is_regular_file(file, ec))
        return Outcome<std::uint64_t>::failure(shown(file) + ": not a file");
    return Outcome<std::uint64_t>::failure(shown(file) + ": cannot read its size");
}

Outcome<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                 std::uint64_t maxSize) {
    return readWhole<std::vector<std::uint8_t>>(file, maxSize);
}

Outcome<FileBuffer> readWholeFileBuffer(const std::filesystem::path& file, std::uint64_t maxSize) {
    return readWhole<FileBuffer>(file, maxSize);
}

Outcome<std::vector<std::uint8_t>> readFileRange(const std::filesystem::path& file,
                                                 std::uint64_t offset, std::uint64_t size) {
    return readRange<std::vector<std::uint8_t>>(file, offset, size);
}

Outcome<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file) {
    return readWholeFile(file, MaxInflatedSize);
}

} // namespace varnholt::game
