#include "game/resourcename.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace varnholt::game {

namespace {

constexpr PackedName Ones = 0x0101010101010101ull;
constexpr PackedName Highs = 0x8080808080808080ull;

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

PackedName packName(std::span<const std::uint8_t, 8> field) {
    PackedName v = 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&v, field.data(), sizeof v);
    else
        for (std::size_t i = 0; i < 8; ++i)
            v |= PackedName{field[i]} << (8 * i);
    // The lowest zero byte ends the name: clear it and everything above it.
    const PackedName zeros = (v - Ones) & ~v & Highs;
    if (zeros == 0)
        return v;
    const PackedName lowest = zeros & (~zeros + 1); // the high bit of the first zero byte
    return v & ((lowest >> 7) - 1);
}

std::optional<PackedName> packName(std::string_view text) {
    if (text.size() > 8 || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    PackedName v = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        v |= PackedName{static_cast<std::uint8_t>(text[i])} << (8 * i);
    return v;
}

PackedName upperName(PackedName name) {
    // Byte-wise in one word: a byte is a lower-case letter when its low seven bits are in
    // 0x61..0x7A and its high bit is clear; those bytes lose 0x20.
    const PackedName low7 = name & ~Highs;
    const PackedName atLeastA = low7 + (0x80 - 0x61) * Ones;
    const PackedName aboveZ = low7 + (0x80 - 0x7B) * Ones;
    const PackedName lower = atLeastA & ~aboveZ & ~name & Highs;
    return name ^ (lower >> 2);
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
