/*
 * Composes a KEY V1 file in one buffer. The offsets are worked out first, the buffer is then grown
 * with zero bytes to its final size, and the fields are stored at their places, low byte first.
 * The zero bytes left untouched are part of the result: they end the BIFF names and pad short
 * resource names.
 */
#include "keywriter.h"

#include <algorithm>

namespace varnholt::fixtures {

namespace {

void append(std::vector<std::uint8_t>& bytes, const char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(text[i]));
}

} // namespace

// The buffer must already reach past the field: at() throws std::out_of_range instead of growing
// it.
void putU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<std::uint8_t>(value & 0xFFu);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    putU16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFFu));
    putU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint32_t locatorOf(std::uint32_t biff, std::uint32_t file, std::uint32_t tileset) {
    // BIFF 1, tileset 1 and file 0 give 0x100000 | 0x4000 = 0x104000. Tileset and file are masked
    // so that a large one cannot spill into its neighbour; the BIFF index needs no mask, as the
    // shift drops its bits above the twelfth.
    return (biff << 20) | ((tileset & 0x3Fu) << 14) | (file & 0x3FFFu);
}

KeyLayout keyLayout(const std::vector<KeyBiffEntry>& biffs) {
    KeyLayout layout;
    // Two BIFFs with names of 14 characters put the resource entries at 24 + 2 * 12 + 2 * 15 = 78.
    layout.resourceEntries = layout.biffEntries + biffs.size() * 12;
    for (const KeyBiffEntry& b : biffs)
        layout.resourceEntries += b.fileName.size() + 1;
    return layout;
}

std::vector<std::uint8_t> writeKey(const std::vector<KeyBiffEntry>& biffs,
                                   const std::vector<KeyResourceEntry>& resources) {
    const KeyLayout layout = keyLayout(biffs);
    std::vector<std::uint8_t> bytes;
    append(bytes, "KEY V1  ", 8);
    bytes.resize(layout.resourceEntries + resources.size() * 14);
    putU32(bytes, 0x08, static_cast<std::uint32_t>(biffs.size()));
    putU32(bytes, 0x0C, static_cast<std::uint32_t>(resources.size()));
    putU32(bytes, 0x10, static_cast<std::uint32_t>(layout.biffEntries));
    putU32(bytes, 0x14, static_cast<std::uint32_t>(layout.resourceEntries));

    // The names start right behind the BIFF entries and must advance by the same size + 1 that
    // keyLayout counts, or they would run into the resource entries.
    std::size_t name = layout.biffEntries + biffs.size() * 12;
    for (std::size_t i = 0; i < biffs.size(); ++i) {
        const KeyBiffEntry& b = biffs[i];
        const std::size_t at = layout.biffEntries + i * 12;
        putU32(bytes, at, b.length);
        putU32(bytes, at + 4, static_cast<std::uint32_t>(name));
        putU16(bytes, at + 8, static_cast<std::uint16_t>(b.fileName.size() + 1));
        putU16(bytes, at + 10, b.locationFlags);
        std::copy(b.fileName.begin(), b.fileName.end(), bytes.begin() + static_cast<long>(name));
        name += b.fileName.size() + 1;
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const KeyResourceEntry& r = resources[i];
        const std::size_t at = layout.resourceEntries + i * 14;
        // A name of 8 bytes or more fills its field and has no zero byte behind it.
        std::copy_n(r.name.begin(), std::min<std::size_t>(r.name.size(), 8),
                    bytes.begin() + static_cast<long>(at));
        putU16(bytes, at + 8, r.type);
        putU32(bytes, at + 10, locatorOf(r.biff, r.file, r.tileset));
    }
    return bytes;
}

} // namespace varnholt::fixtures
