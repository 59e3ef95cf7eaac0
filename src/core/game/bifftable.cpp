#include "game/bifftable.h"

#include "bytes/littleendian.h"

#include <algorithm>

namespace varnholt::game {

Outcome<ByteRange> BiffTable::tablesOf(std::span<const std::uint8_t> header,
                                       std::uint64_t fileLength) {
    using Range = Outcome<ByteRange>;
    if (header.size() < HeaderSize || fileLength < HeaderSize)
        return Range::failure("the archive is shorter than its header of 20 bytes");
    static constexpr std::uint8_t Signature[] = {'B', 'I', 'F', 'F', 'V', '1', ' ', ' '};
    if (!std::equal(std::begin(Signature), std::end(Signature), header.begin()))
        return Range::failure("not a BIFF archive: it does not begin with \"BIFFV1  \"");
    const std::uint32_t fileCount = le::u32(header, 0x08);
    const std::uint32_t tilesetCount = le::u32(header, 0x0C);
    const std::uint32_t offset = le::u32(header, 0x10);
    const std::uint64_t size =
        std::uint64_t{fileCount} * FileEntrySize + std::uint64_t{tilesetCount} * TilesetEntrySize;
    const std::string tables = "the entry tables (" + std::to_string(fileCount) + " files and " +
                               std::to_string(tilesetCount) + " tilesets at " + hexOffset(offset) +
                               ")";
    if (!le::fits(fileLength, offset, size))
        return Range::failure(tables + " run past the end of the archive (" +
                              std::to_string(fileLength) + " bytes)");
    if (size > 0 && offset < HeaderSize)
        return Range::failure(tables + " overlap the header");
    return Range::success({offset, size});
}

Outcome<BiffTable> BiffTable::parse(std::span<const std::uint8_t> header,
                                    std::span<const std::uint8_t> tables,
                                    std::uint64_t fileLength) {
    using Parsed = Outcome<BiffTable>;
    const auto where = tablesOf(header, fileLength);
    if (!where.ok())
        return Parsed::failure(where.error);
    if (tables.size() != where.value.size)
        return Parsed::failure("the entry tables were not read whole");
    BiffTable table;
    table.mTables = where.value;
    table.mFileLength = fileLength;
    const std::uint32_t fileCount = le::u32(header, 0x08);
    const std::uint32_t tilesetCount = le::u32(header, 0x0C);
    table.mFiles.resize(fileCount);
    std::size_t at = 0;
    for (BiffFileEntry& e : table.mFiles) {
        e = {le::u32(tables, at), le::u32(tables, at + 4), le::u32(tables, at + 8),
             le::u16(tables, at + 12)};
        at += FileEntrySize;
    }
    table.mTilesets.resize(tilesetCount);
    for (BiffTilesetEntry& e : table.mTilesets) {
        e = {le::u32(tables, at), le::u32(tables, at + 4), le::u32(tables, at + 8),
             le::u32(tables, at + 12), le::u16(tables, at + 16)};
        at += TilesetEntrySize;
    }
    return Parsed::success(std::move(table));
}

Outcome<ByteRange> BiffTable::checked(ByteRange range, const std::string& what) const {
    using Range = Outcome<ByteRange>;
    const std::string bytes =
        what + " (" + std::to_string(range.size) + " bytes at " + hexOffset(range.offset) + ")";
    if (!le::fits(mFileLength, range.offset, range.size))
        return Range::failure(bytes + " runs past the end of the archive (" +
                              std::to_string(mFileLength) + " bytes)");
    const auto overlaps = [&](std::uint64_t start, std::uint64_t size) {
        return range.size > 0 && size > 0 && range.offset < start + size &&
               start < range.offset + range.size;
    };
    if (overlaps(0, HeaderSize))
        return Range::failure(bytes + " overlaps the archive's header");
    if (overlaps(mTables.offset, mTables.size))
        return Range::failure(bytes + " overlaps the archive's entry tables");
    return Range::success(range);
}

Outcome<ByteRange> BiffTable::locate(Locator locator) const {
    using Range = Outcome<ByteRange>;
    if (const std::uint32_t tileset = locator.tilesetIndex(); tileset != 0) {
        const auto it =
            std::find_if(mTilesets.begin(), mTilesets.end(), [&](const BiffTilesetEntry& e) {
                return Locator{e.locator}.tilesetIndex() == tileset;
            });
        if (it == mTilesets.end())
            return Range::failure("the archive has no tileset " + std::to_string(tileset) +
                                  " (it holds " + std::to_string(mTilesets.size()) + ")");
        return checked({it->offset, std::uint64_t{it->tileCount} * it->tileSize},
                       "tileset " + std::to_string(tileset));
    }
    const std::uint32_t index = locator.fileIndex();
    const auto matches = [&](const BiffFileEntry& e) {
        return Locator{e.locator}.fileIndex() == index;
    };
    // Entries are normally stored in the order of their file index; the entry's own locator
    // decides, so a reordered table is still read right.
    const BiffFileEntry* entry = nullptr;
    if (index < mFiles.size() && matches(mFiles[index]))
        entry = &mFiles[index];
    else if (const auto it = std::find_if(mFiles.begin(), mFiles.end(), matches);
             it != mFiles.end())
        entry = &*it;
    if (!entry)
        return Range::failure("the archive has no file " + std::to_string(index) + " (it holds " +
                              std::to_string(mFiles.size()) + ")");
    return checked({entry->offset, entry->size}, "file " + std::to_string(index));
}

} // namespace varnholt::game
