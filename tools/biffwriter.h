#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnholt::fixtures {

/// One file of a BIFF to write.
struct BiffFileEntry {
    std::uint32_t fileIndex = 0;
    std::uint16_t type = 0;
    std::vector<std::uint8_t> data;
};

/// One tileset of a BIFF to write: tileCount tiles of tileSize bytes each in data.
struct BiffTilesetEntry {
    std::uint32_t tilesetIndex = 1;
    std::uint32_t tileCount = 0;
    std::uint32_t tileSize = 0;
    std::vector<std::uint8_t> data;
};

/// Makes one zlib stream of some bytes.
using ZlibEncoder = std::vector<std::uint8_t> (*)(std::span<const std::uint8_t>);

/// Where writeBiff puts its tables.
inline constexpr std::size_t BiffFileEntries = 0x14;

/// The bytes of an uncompressed BIFF ("BIFFV1  "): the 20-byte header, the file entries at
/// 0x14 (16 bytes each), the tileset entries (20 bytes each), then the data in the order
/// given.
std::vector<std::uint8_t> writeBiff(const std::vector<BiffFileEntry>& files,
                                    const std::vector<BiffTilesetEntry>& tilesets = {});

/// A "BIF V1.0" file: the signature, the length of fileName with its zero byte, the name, the
/// uncompressed and compressed lengths, then biff as one zlib stream, made by `encode` (by
/// zlibStream when null).
std::vector<std::uint8_t> writeBifV10(const std::vector<std::uint8_t>& biff,
                                      const std::string& fileName = "DATA.BIF",
                                      ZlibEncoder encode = nullptr);

/// A "BIFCV1.0" file: the signature, the uncompressed length, then biff in blocks of at most
/// blockSize bytes, each with its decompressed size, compressed size and zlib stream (made by
/// `encode`, by zlibStream when null).
std::vector<std::uint8_t> writeBifc(const std::vector<std::uint8_t>& biff,
                                    std::size_t blockSize = 8192, ZlibEncoder encode = nullptr);

/// One zlib stream of data, at the best compression.
std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data);

} // namespace varnholt::fixtures
