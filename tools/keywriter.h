#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnholt::fixtures {

/// One BIFF entry of a key to write.
struct KeyBiffEntry {
    std::string fileName; ///< as the key stores it, e.g. "data\\Items.bif"
    std::uint32_t length = 0;
    std::uint16_t locationFlags = 0x0001; ///< in the data folder
};

/// One resource entry of a key to write.
struct KeyResourceEntry {
    std::string name; ///< at most 8 bytes; longer names are cut
    std::uint16_t type = 0;
    std::uint32_t biff = 0;
    std::uint32_t file = 0;
    std::uint32_t tileset = 0;
};

/// The locator of a resource: BIFF index in bits 31-20, tileset index in 19-14, file index in
/// 13-0.
std::uint32_t locatorOf(std::uint32_t biff, std::uint32_t file, std::uint32_t tileset = 0);

/// The bytes of a KEY V1 file: the 24-byte header, the BIFF entries at 0x18 (12 bytes each),
/// the BIFF names (each ending in a zero byte), then the resource entries (14 bytes each).
std::vector<std::uint8_t> writeKey(const std::vector<KeyBiffEntry>& biffs,
                                   const std::vector<KeyResourceEntry>& resources);

/// Offsets in a key written by writeKey, for tests that spoil one field.
struct KeyLayout {
    std::size_t biffEntries = 0x18;
    std::size_t resourceEntries = 0;
};
KeyLayout keyLayout(const std::vector<KeyBiffEntry>& biffs);

/// Little-endian stores into a buffer, for tests that spoil one field of a written file.
void putU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value);
void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

} // namespace varnholt::fixtures
