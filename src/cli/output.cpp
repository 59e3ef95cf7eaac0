#include "output.h"

#include "game/textencoding.h"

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

} // namespace

std::string printableName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x20 && b < 0x7F && c != '\\')
            out.push_back(c);
        else
            appendHex(out, b);
    }
    return out;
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
