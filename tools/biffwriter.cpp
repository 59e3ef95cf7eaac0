#include "biffwriter.h"

#include "keywriter.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace varnholt::fixtures {

namespace {

void appendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.resize(bytes.size() + 4);
    putU32(bytes, bytes.size() - 4, value);
}

void appendText(std::vector<std::uint8_t>& bytes, const char* text) {
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(text[i]));
}

} // namespace

std::vector<std::uint8_t> writeBiff(const std::vector<BiffFileEntry>& files,
                                    const std::vector<BiffTilesetEntry>& tilesets) {
    std::vector<std::uint8_t> bytes;
    appendText(bytes, "BIFFV1  ");
    appendU32(bytes, static_cast<std::uint32_t>(files.size()));
    appendU32(bytes, static_cast<std::uint32_t>(tilesets.size()));
    appendU32(bytes, static_cast<std::uint32_t>(BiffFileEntries));
    std::size_t data = BiffFileEntries + files.size() * 16 + tilesets.size() * 20;
    bytes.resize(data);
    std::size_t entry = BiffFileEntries;
    for (const BiffFileEntry& f : files) {
        putU32(bytes, entry, f.fileIndex & 0x3FFFu);
        putU32(bytes, entry + 4, static_cast<std::uint32_t>(bytes.size()));
        putU32(bytes, entry + 8, static_cast<std::uint32_t>(f.data.size()));
        putU16(bytes, entry + 12, f.type);
        bytes.insert(bytes.end(), f.data.begin(), f.data.end());
        entry += 16;
    }
    for (const BiffTilesetEntry& t : tilesets) {
        putU32(bytes, entry, (t.tilesetIndex & 0x3Fu) << 14);
        putU32(bytes, entry + 4, static_cast<std::uint32_t>(bytes.size()));
        putU32(bytes, entry + 8, t.tileCount);
        putU32(bytes, entry + 12, t.tileSize);
        putU16(bytes, entry + 16, 0x3EB);
        bytes.insert(bytes.end(), t.data.begin(), t.data.end());
        entry += 20;
    }
    return bytes;
}

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress");
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> writeBifV10(const std::vector<std::uint8_t>& biff,
                                      const std::string& fileName, ZlibEncoder encode) {
    std::vector<std::uint8_t> bytes;
    appendText(bytes, "BIF V1.0");
    appendU32(bytes, static_cast<std::uint32_t>(fileName.size() + 1));
    bytes.insert(bytes.end(), fileName.begin(), fileName.end());
    bytes.push_back(0);
    const auto stream = encode ? encode(biff) : zlibStream(biff);
    appendU32(bytes, static_cast<std::uint32_t>(biff.size()));
    appendU32(bytes, static_cast<std::uint32_t>(stream.size()));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

std::vector<std::uint8_t> writeBifc(const std::vector<std::uint8_t>& biff, std::size_t blockSize,
                                    ZlibEncoder encode) {
    std::vector<std::uint8_t> bytes;
    appendText(bytes, "BIFCV1.0");
    appendU32(bytes, static_cast<std::uint32_t>(biff.size()));
    for (std::size_t at = 0; at < biff.size(); at += blockSize) {
        const std::size_t size = std::min(blockSize, biff.size() - at);
        const std::vector<std::uint8_t> block(biff.begin() + static_cast<long>(at),
                                              biff.begin() + static_cast<long>(at + size));
        const auto stream = encode ? encode(block) : zlibStream(block);
        appendU32(bytes, static_cast<std::uint32_t>(size));
        appendU32(bytes, static_cast<std::uint32_t>(stream.size()));
        bytes.insert(bytes.end(), stream.begin(), stream.end());
    }
    return bytes;
}

} // namespace varnholt::fixtures
