#include "game/resourcename.h"

#include <algorithm>
#include <array>

namespace varnholt::game {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == y; });
}

// Windows opens a device, not a file, for these names, whatever extension follows.
bool isDeviceName(std::string_view name) {
    const std::string_view stem = name.substr(0, name.find('.'));
    static constexpr std::array<std::string_view, 4> Plain = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : Plain)
        if (sameText(stem, device))
            return true;
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
        return sameText(stem.substr(0, 3), "COM") || sameText(stem.substr(0, 3), "LPT");
    return false;
}

} // namespace

std::optional<PackedName> packName(std::string_view text) {
    if (text.size() > 8 || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    PackedName v = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        v |= PackedName{static_cast<std::uint8_t>(text[i])} << (8 * i);
    return v;
}

std::string nameText(PackedName name) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
        const auto c = static_cast<char>((name >> (8 * i)) & 0xFFu);
        if (c == '\0')
            break;
        text.push_back(c);
    }
    return text;
}

bool isSafeFileName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos || name == ".")
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return !isDeviceName(name);
}

bool isSafeResourceName(std::string_view name) { return isSafeFileName(name); }

} // namespace varnholt::game
