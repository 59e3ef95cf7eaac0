#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnholt::writers {

/// One string of a string table: its text's bytes as stored (no zero byte is added) and its
/// entry's other fields.
struct TlkString {
    std::string text;
    std::string sound; ///< up to 8 characters
    std::uint16_t flags = 1;
    std::uint32_t volumeVariance = 0;
    std::uint32_t pitchVariance = 0;
};

/// A string table ("TLK V1  ") holding the strings in order: string number i is strings[i].
/// The entry table follows the header, the texts follow the entries, one after another.
std::vector<std::uint8_t> writeTlk(const std::vector<TlkString>& strings,
                                   std::uint16_t languageId = 0);

} // namespace varnholt::writers
