#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnholt::game {

/// A resource name as the key stores it: up to 8 bytes, packed little-endian into one number,
/// every byte after the first zero byte cleared. Two names are the same resource name when
/// their upper-case forms (upperName) are equal.
using PackedName = std::uint64_t;

/// The name in the 8 bytes of a key's name field.
inline PackedName packName(std::span<const std::uint8_t, 8> field) {
    PackedName v = 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&v, field.data(), sizeof v);
    else
        for (std::size_t i = 0; i < 8; ++i)
            v |= PackedName{field[i]} << (8 * i);
    // The lowest zero byte ends the name: clear it and everything above it.
    constexpr PackedName Ones = 0x0101010101010101ull;
    constexpr PackedName Highs = 0x8080808080808080ull;
    const PackedName zeros = (v - Ones) & ~v & Highs;
    if (zeros == 0)
        return v;
    const PackedName lowest = zeros & (~zeros + 1); // the high bit of the first zero byte
    return v & ((lowest >> 7) - 1);
}

/// The name of a text of at most 8 bytes without zero bytes; nullopt for any other text.
std::optional<PackedName> packName(std::string_view text);

/// The name with its ASCII letters a-z made upper case; every other byte as it was.
inline PackedName upperName(PackedName name) {
    // Byte-wise in one word: a byte is a lower-case letter when its low seven bits are in
    // 0x61..0x7A and its high bit is clear; those bytes lose 0x20.
    constexpr PackedName Ones = 0x0101010101010101ull;
    constexpr PackedName Highs = 0x8080808080808080ull;
    const PackedName low7 = name & ~Highs;
    const PackedName atLeastA = low7 + (0x80 - 0x61) * Ones;
    const PackedName aboveZ = low7 + (0x80 - 0x7B) * Ones;
    const PackedName lower = atLeastA & ~aboveZ & ~name & Highs;
    return name ^ (lower >> 2);
}

/// The name as text: its bytes up to the first zero byte.
std::string nameText(PackedName name);

/// Whether a name coming from the game's files may become a file name: not empty, not "." or
/// "..", holding no "..", no path separator, none of the characters a Windows file name cannot
/// hold (\ / : * ? " < > |), no control character, and not one of the names Windows keeps for
/// its devices (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or without an extension). A name
/// that fails is listed but never written or looked up as a file under that name.
bool isSafeResourceName(std::string_view name);

} // namespace varnholt::game
