#pragma once

#include "base/outcome.h"
#include "game/keyfile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varnholt::game {

/// A stretch of bytes in a file.
struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

/// One file entry of a BIFF: a resource's locator (its file index), where its bytes are, how
/// many, and its type.
struct BiffFileEntry {
    std::uint32_t locator = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint16_t type = 0;
};

/// One tileset entry of a BIFF: a tileset's locator (its tileset index), where its tiles are,
/// how many and how large each is.
struct BiffTilesetEntry {
    std::uint32_t locator = 0;
    std::uint32_t offset = 0;
    std::uint32_t tileCount = 0;
    std::uint32_t tileSize = 0;
    std::uint16_t type = 0;
};

/// The header and entry tables of an uncompressed BIFF ("BIFFV1  "), checked against the
/// length of the file they belong to.
class BiffTable {
public:
    static constexpr std::size_t HeaderSize = 20;
    static constexpr std::size_t FileEntrySize = 16;
    static constexpr std::size_t TilesetEntrySize = 20;

    /// Where the entry tables lie, from the header's 20 bytes: the file entries, then the
    /// tileset entries. An error when the signature is not "BIFFV1  " or the tables do not lie
    /// within the file or overlap the header.
    static Outcome<ByteRange> tablesOf(std::span<const std::uint8_t> header,
                                       std::uint64_t fileLength);

    /// The entries, read from the bytes of the tables (as tablesOf gave them).
    static Outcome<BiffTable> parse(std::span<const std::uint8_t> header,
                                    std::span<const std::uint8_t> tables, std::uint64_t fileLength);

    /// Where a resource's bytes are. A tileset locator (a tileset index other than 0) finds the
    /// tileset entry of that index; any other finds the file entry whose own file index equals
    /// the locator's. An error when there is none, or the bytes lie outside the file or over its
    /// header or tables.
    Outcome<ByteRange> locate(Locator locator) const;

    const std::vector<BiffFileEntry>& files() const { return mFiles; }
    const std::vector<BiffTilesetEntry>& tilesets() const { return mTilesets; }

private:
    Outcome<ByteRange> checked(ByteRange range, const std::string& what) const;

    std::vector<BiffFileEntry> mFiles;
    std::vector<BiffTilesetEntry> mTilesets;
    ByteRange mTables;
    std::uint64_t mFileLength = 0;
};

} // namespace varnholt::game
