#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnholt::game {

/// A resource name as the key stores it: up to 8 bytes, packed little-endian into one number,
/// every byte after the first zero byte cleared. Two names are the same resource name when
/// their upper-case forms (upperName) are equal.
using PackedName = std::uint64_t;

/// The name in the 8 bytes at the start of field (which must hold 8 bytes).
PackedName packName(std::span<const std::uint8_t, 8> field);

/// The name of a text of at most 8 bytes without zero bytes; nullopt for any other text.
std::optional<PackedName> packName(std::string_view text);

/// The name with its ASCII letters a-z made upper case; every other byte as it was.
PackedName upperName(PackedName name);

/// The name as text: its bytes up to the first zero byte.
std::string nameText(PackedName name);

/// Whether a name coming from the game's files may become a file name: not empty, not "." or
/// "..", holding no "..", no path separator, none of the characters a Windows file name cannot
/// hold (\ / : * ? " < > |), no control character, and not one of the names Windows keeps for
/// its devices (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or without an extension). A name
/// that fails is listed but never written or looked up as a file under that name.
bool isSafeResourceName(std::string_view name);

/// The same test for one part of a path (a folder or file name in an archive's path).
bool isSafeFileName(std::string_view name);

} // namespace varnholt::game
