#pragma once

#include "base/outcome.h"
#include "game/filebytes.h"
#include "game/resourcename.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnholt::game {

/// The largest chitin.key read: the keys of the games are a few megabytes at most.
inline constexpr std::uint64_t MaxKeySize = std::uint64_t{256} << 20;

/// Where the key says a BIFF file is kept (the bits of its location field).
namespace location {
inline constexpr std::uint16_t Data = 0x0001;  ///< the game's data folder
inline constexpr std::uint16_t Cache = 0x0002; ///< the cache folder
/// The bit of CD n (1 to 6).
constexpr std::uint16_t cd(int n) { return static_cast<std::uint16_t>(1u << (n + 1)); }
} // namespace location

/// One BIFF file the key names.
struct KeyBiff {
    /// The file name as the key gives it (e.g. "data\\Items.bif"); empty when unusable.
    std::string fileName;
    std::uint32_t length = 0;
    std::uint16_t locationFlags = 0;
    /// Empty when the name was read; otherwise why this BIFF cannot be used.
    std::string problem;
};

/// The parts of a resource locator: which BIFF, which tileset and which file in it.
struct Locator {
    std::uint32_t value = 0;

    std::uint32_t biffIndex() const { return value >> 20; }
    std::uint32_t tilesetIndex() const { return (value >> 14) & 0x3Fu; }
    std::uint32_t fileIndex() const { return value & 0x3FFFu; }
};

/// One resource the key lists.
struct KeyResource {
    PackedName name = 0;
    PackedName upper = 0; ///< the name in upper case, as names are compared
    Locator locator;
    std::uint16_t type = 0;
    std::uint32_t index = 0; ///< its place in the key's resource table
};

/// A KEY V1 file (chitin.key): the BIFF files of the game and every resource in them, with an
/// index for finding a resource by name and type. The key's bytes are kept as they were read and
/// its entries read from them when asked for; the index holds only entry numbers grouped by a
/// hash of name and type, and is built by the first lookup (reading a key is then little more
/// than reading its file). Names compare without case; where the key lists a name and type
/// twice, the first entry is the one found. Not for use from two threads at once.
class KeyFile {
public:
    /// Reads a key from its bytes. Any table, count or offset outside the bytes, and tables
    /// overlapping each other or the header, give an error naming the table and its offset. A
    /// BIFF entry whose name cannot be read makes only that BIFF unusable (KeyBiff::problem).
    static Outcome<KeyFile> parse(std::span<const std::uint8_t> bytes);

    /// Reads the key file at path (at most MaxKeySize bytes).
    static Outcome<KeyFile> read(const std::filesystem::path& path);

    const std::vector<KeyBiff>& biffs() const { return mBiffs; }

    std::size_t resourceCount() const { return mResourceCount; }
    /// The resource entry at this place of the table (below resourceCount()).
    KeyResource resource(std::size_t index) const;

    /// The resource of this name (any case, at most 8 bytes) and type; nullopt when the key has
    /// none.
    std::optional<KeyResource> find(std::string_view name, std::uint16_t type) const;
    std::optional<KeyResource> find(PackedName name, std::uint16_t type) const;

    /// Every resource of a type, in the key's order.
    std::vector<KeyResource> ofType(std::uint16_t type) const;

    /// The memory the key takes beyond its object: its bytes and its index.
    std::size_t memoryUse() const;

private:
    static Outcome<KeyFile> parseBuffer(FileBuffer bytes);
    void buildIndex() const;
    std::size_t bucketOf(PackedName upper, std::uint16_t type) const;

    FileBuffer mBytes;
    std::size_t mResourceOffset = 0;
    std::size_t mResourceCount = 0;
    std::vector<KeyBiff> mBiffs;
    // The lookup index, built by the first lookup.
    mutable std::vector<std::uint32_t> mOrder;  // entry numbers by bucket, in key order within
    mutable std::vector<std::uint32_t> mStarts; // bucket b: mOrder[mStarts[b] .. mStarts[b + 1])
    mutable unsigned mShift = 63;
};

} // namespace varnholt::game
