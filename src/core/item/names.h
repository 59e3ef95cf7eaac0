#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnholt {

/// The length of an icon name field in an item file: 8 bytes, ended by a zero byte when the
/// name is shorter.
inline constexpr std::size_t IconNameSize = 8;

/// An icon name as the document keeps it: exactly 8 characters, left-aligned, space-filled.
using IconSlot = std::array<char, IconNameSize>;

/// Stores a text in a slot: its first 8 characters, filled up with spaces.
IconSlot toSlot(std::string_view text);

/// The 8 characters of a slot, trailing spaces included.
inline std::string_view slotText(const IconSlot& slot) { return {slot.data(), slot.size()}; }

/// The text without the space characters at its start and end (spaces only, nothing else).
std::string_view trimSpaces(std::string_view text);

/// The name an 8-byte name field holds: its bytes up to the first zero byte, without the spaces
/// at its start and end.
std::string_view nameInField(std::string_view field);

/// Whether a resource name may hold the character (as its single-byte code): the printable
/// ASCII characters from '!' to '~' except those a Windows file name cannot hold
/// (\ / : * ? " < > |).
bool isNameCharacter(char c);

/// Name cleaning: keeps, in order, only the characters a resource name may hold
/// (isNameCharacter). Spaces, control and zero bytes, bytes from 0x80 up and the characters a
/// file name cannot hold are dropped.
std::string verif(const std::string& chaine);

/// Whether a cleaned name is written at all: only a name with a letter or a digit is.
bool isWrittenName(std::string_view cleaned);

/// The name a box's text stands for when saved: the text without its surrounding spaces, cut
/// to 8 characters, then cleaned (verif).
std::string nameOfBox(std::string_view typed);

/// The 8 bytes a cleaned name is saved as: a name of 8 characters fills its field; a shorter
/// one is 7 characters, space filled, and a zero in the 8th byte, so that no character of a
/// longer old name trails it.
std::array<std::uint8_t, IconNameSize> nameBytes(std::string_view cleaned);

} // namespace varnholt
