#include "output.h"

#include "text/textencoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace varnholt::cli {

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

std::string printableFileName(std::string_view name) { return escapeField(name, true); }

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
