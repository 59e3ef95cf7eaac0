#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varnholt {

/// An icon name as the document keeps it: exactly 7 characters, left-aligned, space-filled.
using IconSlot = std::array<char, 7>;

/// Stores a text in a slot: its first 7 characters, filled up with spaces.
IconSlot toSlot(std::string_view text);

/// The 7 characters of a slot, trailing spaces included.
inline std::string_view slotText(const IconSlot& slot) { return {slot.data(), slot.size()}; }

/// The text without the space characters at its start and end (spaces only, nothing else).
std::string_view trimSpaces(std::string_view text);

/// Name cleaning: keeps, in order, only the characters whose single-byte code is a digit or an
/// ASCII letter. Everything else (spaces, punctuation, accented letters, zero bytes) is dropped.
std::string verif(const std::string& chaine);

} // namespace varnholt
