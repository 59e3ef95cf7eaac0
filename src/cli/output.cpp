#include "output.h"

#include "game/textencoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace varnholt::cli {

namespace {

#ifdef _WIN32
int createNew(const std::filesystem::path& file) {
    return _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int written = _write(fd, bytes.data(), chunk);
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
bool closeFile(int fd) { return _close(fd) == 0; }
#else
int createNew(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
bool closeFile(int fd) { return ::close(fd) == 0; }
#endif

} // namespace

std::string writeNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const int fd = createNew(file);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            return "the file exists already; it is not overwritten";
        return std::generic_category().message(error);
    }
    const bool written = writeAll(fd, bytes);
    const int writeError = errno;
    const bool closed = closeFile(fd);
    if (written && closed)
        return {};
    // The file is the one just created here: removing it loses nothing of the user's.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return "writing failed (" + std::generic_category().message(written ? errno : writeError) +
           "); nothing was kept";
}

std::string itemText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        std::string one = game::toUtf8(std::string_view(&c, 1), game::TextEncoding::Windows1252);
        if (one == "\xEF\xBF\xBD") // unassigned in the code page: U+0080 + (b - 0x80)
            one = {static_cast<char>(0xC2), static_cast<char>(b)};
        text += one;
    }
    return text;
}

namespace {

void appendHex(std::string& out, unsigned char b) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    out += "\\x";
    out.push_back(Hex[b >> 4]);
    out.push_back(Hex[b & 0xF]);
}

// The one escaping rule of the lines printed: a byte that could break a line or a column, or be
// read as the start of an escape, becomes \xNN. Names are bytes of the game's files and keep
// only printable ASCII; paths are the system's text and keep spaces and UTF-8 characters too.
std::string escapeField(std::string_view text, bool keepSpaceAndUtf8) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (keepSpaceAndUtf8 && b >= 0x80) {
            if (const std::size_t length = game::utf8SequenceLength(text.substr(i))) {
                out.append(text.substr(i, length));
                i += length;
                continue;
            }
        }
        const bool plain = (b > 0x20 || (keepSpaceAndUtf8 && b == 0x20)) && b < 0x7F && b != '\\';
        if (plain)
            out.push_back(text[i]);
        else
            appendHex(out, b);
        ++i;
    }
    return out;
}

} // namespace

std::string printableName(std::string_view name) { return escapeField(name, false); }

std::string printablePath(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.generic_u8string();
#else
    const std::string& text = path.native();
#endif
    return escapeField(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                       true);
}

std::string printableText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            appendHex(out, b);
        else
            out.push_back(c);
    }
    return out;
}

void printError(std::string_view message) {
    std::fprintf(stderr, "varnholt-cli: %.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace varnholt::cli
