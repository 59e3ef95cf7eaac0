#include "game/bamv2.h"

#include "bytes/littleendian.h"
#include "game/bamframes.h"

#include <string>

namespace varnholt::game {

namespace {

constexpr std::size_t FrameEntrySize = 12;
constexpr std::size_t CycleEntrySize = 4;
constexpr std::size_t BlockSize = 28;

} // namespace

Outcome<BamV2> BamV2::parse(std::span<const std::uint8_t> bytes) {
    using Parsed = Outcome<BamV2>;
    if (bytes.size() < HeaderSize)
        return Parsed::failure("picture is cut short: " + std::to_string(bytes.size()) +
                               " bytes, the header alone takes 32");
    struct Table {
        const char* name;
        std::uint32_t count;
        std::uint32_t offset;
        std::size_t entrySize;
    };
    const Table tables[] = {
        {"frame entries", le::u32(bytes, 0x08), le::u32(bytes, 0x14), FrameEntrySize},
        {"cycle entries", le::u32(bytes, 0x0C), le::u32(bytes, 0x18), CycleEntrySize},
        {"data blocks", le::u32(bytes, 0x10), le::u32(bytes, 0x1C), BlockSize},
    };
    for (const Table& table : tables)
        if (!le::fitsTable(bytes.size(), table.offset, table.count, table.entrySize))
            return Parsed::failure("picture's " + std::to_string(table.count) + " " + table.name +
                                   " at offset " + std::to_string(table.offset) +
                                   " lie outside the file (" + std::to_string(bytes.size()) +
                                   " bytes)");
    BamV2 bam;
    bam.mFrameCount = tables[0].count;
    bam.mCycleCount = tables[1].count;
    bam.mBlockCount = tables[2].count;
    bam.mFramesOffset = tables[0].offset;
    bam.mCyclesOffset = tables[1].offset;
    bam.mBlocksOffset = tables[2].offset;
    return Parsed::success(std::move(bam));
}

std::size_t BamV2::frameCount(std::span<const std::uint8_t> bytes, std::size_t cycle) const {
    if (cycle >= mCycleCount)
        return 0;
    return le::u16(bytes, mCyclesOffset + cycle * CycleEntrySize);
}

Outcome<BamV2::Frame> BamV2::frameEntry(std::span<const std::uint8_t> bytes, std::size_t cycle,
                                        std::size_t index) const {
    using Entry = Outcome<Frame>;
    if (cycle >= mCycleCount)
        return Entry::failure(bamframes::noSuchCycle(cycle, mCycleCount));
    const std::size_t cycleAt = mCyclesOffset + cycle * CycleEntrySize;
    const std::size_t count = le::u16(bytes, cycleAt);
    if (index >= count)
        return Entry::failure(bamframes::noSuchFrame(cycle, index, count));
    // A cycle names its frames directly: a run of frame entries.
    const std::size_t number = std::size_t{le::u16(bytes, cycleAt + 2)} + index;
    if (number >= mFrameCount)
        return Entry::failure("cycle " + std::to_string(cycle) + " names frame " +
                              std::to_string(number) + "; the picture has " +
                              std::to_string(mFrameCount));
    const std::size_t at = mFramesOffset + number * FrameEntrySize;
    const Frame frame{number,
                      le::u16(bytes, at),
                      le::u16(bytes, at + 2),
                      le::i16(bytes, at + 4),
                      le::i16(bytes, at + 6),
                      le::u16(bytes, at + 8),
                      le::u16(bytes, at + 10)};
    if (frame.firstBlock + frame.blockCount > mBlockCount)
        return Entry::failure(bamframes::frameName(number) + "'s data blocks " +
                              std::to_string(frame.firstBlock) + " to " +
                              std::to_string(frame.firstBlock + frame.blockCount - 1) +
                              " are not all in the picture's " + std::to_string(mBlockCount));
    return Entry::success(frame);
}

Outcome<Image> BamV2::decode(std::span<const std::uint8_t> bytes, const Frame& frame,
                             const PvrzPages& pages, PageCache& cache) const {
    const std::size_t pixels = std::size_t{frame.width} * frame.height;
    if (pixels > MaxFramePixels)
        return Outcome<Image>::failure(bamframes::oversized(frame));
    Image image;
    image.width = frame.width;
    image.height = frame.height;
    image.centreX = frame.centreX;
    image.centreY = frame.centreY;
    image.rgba.resize(pixels * 4);
    for (std::size_t b = frame.firstBlock; b < frame.firstBlock + frame.blockCount; ++b) {
        const std::size_t at = mBlocksOffset + b * BlockSize;
        const std::uint32_t pageNumber = le::u32(bytes, at);
        const std::uint32_t sourceX = le::u32(bytes, at + 4);
        const std::uint32_t sourceY = le::u32(bytes, at + 8);
        const std::uint32_t width = le::u32(bytes, at + 12);
        const std::uint32_t height = le::u32(bytes, at + 16);
        const std::uint32_t targetX = le::u32(bytes, at + 20);
        const std::uint32_t targetY = le::u32(bytes, at + 24);
        const auto block = [&] {
            return bamframes::frameName(frame.number) + "'s data block " + std::to_string(b);
        };
        if (!le::fits(frame.width, targetX, width) || !le::fits(frame.height, targetY, height))
            return Outcome<Image>::failure(block() + " lies outside the frame");
        if (cache.number != pageNumber) {
            cache.number.reset();
            cache.page.reset();
            auto pageBytes = pages ? pages(pageNumber) : std::nullopt;
            if (!pageBytes)
                return Outcome<Image>::failure(block() + " needs texture page " +
                                               pvrzPageName(pageNumber) + ", which is missing");
            auto page = PvrzPage::read(*pageBytes);
            if (!page.ok())
                return Outcome<Image>::failure(block() + " needs texture page " +
                                               pvrzPageName(pageNumber) + ": " + page.error);
            cache.number = pageNumber;
            cache.page = std::move(page.value);
        }
        if (!cache.page->contains(sourceX, sourceY, width, height))
            return Outcome<Image>::failure(block() + " lies outside texture page " +
                                           pvrzPageName(pageNumber));
        cache.page->copyTo(sourceX, sourceY, width, height, image, targetX, targetY);
    }
    return Outcome<Image>::success(std::move(image));
}

Outcome<Image> BamV2::frame(std::span<const std::uint8_t> bytes, std::size_t cycle,
                            std::size_t index, const PvrzPages& pages) const {
    const auto entry = frameEntry(bytes, cycle, index);
    if (!entry.ok())
        return Outcome<Image>::failure(entry.error);
    PageCache cache;
    return decode(bytes, entry.value, pages, cache);
}

Outcome<std::vector<Image>> BamV2::cycle(std::span<const std::uint8_t> bytes, std::size_t cycle,
                                         const PvrzPages& pages) const {
    PageCache cache;
    return bamframes::decodeCycle(
        cycle, mCycleCount, frameCount(bytes, cycle),
        [&](std::size_t i) { return frameEntry(bytes, cycle, i); },
        [&](const Frame& frame) { return decode(bytes, frame, pages, cache); });
}

} // namespace varnholt::game
