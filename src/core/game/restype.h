#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varnholt::game {

/// The resource types the game numbers in its key and archives, by the numbers it uses.
namespace restype {
inline constexpr std::uint16_t Bmp = 0x0001;
inline constexpr std::uint16_t Wav = 0x0004;
inline constexpr std::uint16_t Bam = 0x03E8;
inline constexpr std::uint16_t Wed = 0x03E9;
inline constexpr std::uint16_t Tis = 0x03EB;
inline constexpr std::uint16_t Mos = 0x03EC;
inline constexpr std::uint16_t Itm = 0x03ED;
inline constexpr std::uint16_t Spl = 0x03EE;
inline constexpr std::uint16_t Ids = 0x03F0;
inline constexpr std::uint16_t Are = 0x03F2;
inline constexpr std::uint16_t TwoDa = 0x03F4;
inline constexpr std::uint16_t Pvrz = 0x0404;
} // namespace restype

/// One row of the type table: a type number and the file extension (upper case, no dot) the
/// game gives resources of that type.
struct ResourceTypeName {
    std::uint16_t type;
    std::string_view extension;
};

/// Every type the program knows, ordered by number.
std::span<const ResourceTypeName> resourceTypes();

/// The extension of a type number ("ITM" for 0x3ED); empty for a number not in the table.
std::string_view extensionOf(std::uint16_t type);

/// The type number of an extension, compared without case ("itm" gives 0x3ED); nullopt for an
/// extension not in the table.
std::optional<std::uint16_t> typeOfExtension(std::string_view extension);

} // namespace varnholt::game
