#include "game/filebytes.h"

#include "game/inflate.h"

#include <fstream>
#include <system_error>

namespace varnholt::game {

namespace {

// The path as UTF-8 for a message; path::string() may throw on Windows for names outside the
// system's code page.
std::string shown(const std::filesystem::path& file) {
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file) {
    using Bytes = Result<std::vector<std::uint8_t>>;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return Bytes::failure("cannot read " + shown(file) + ": " + error.message());
    if (size > MaxInflatedSize)
        return Bytes::failure(shown(file) + " is too large (" + std::to_string(size) + " bytes)");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Bytes::failure("cannot open " + shown(file));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank between the size query and the read is cut short, not padded.
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return Bytes::failure("cannot read all of " + shown(file));
    return bytes;
}

} // namespace varnholt::game
