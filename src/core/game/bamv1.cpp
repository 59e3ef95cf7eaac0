#include "game/bamv1.h"

#include "bytes/littleendian.h"
#include "game/bamframes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

namespace varnholt::game {

namespace {

constexpr std::size_t FrameEntrySize = 12;
constexpr std::size_t CycleEntrySize = 4;
constexpr std::size_t PaletteSize = 256 * 4;

// The 256 colours as pixels (the bytes R, G, B, A, read as one integer), with the transparent
// one fully transparent. Each palette entry is read as one little-endian integer, B G R A from
// its low byte up, and turned around with shifts: a loop the compiler can vectorise.
std::array<std::uint32_t, 256> colours(std::span<const std::uint8_t> palette, PaletteAlpha alpha) {
    static_assert(std::endian::native == std::endian::little,
                  "pixels are composed as little-endian integers");
    std::array<std::uint32_t, 256> pixels;
    const bool ignoreAlpha = alpha == PaletteAlpha::Ignored;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint32_t bgra = le::u32(palette, 4 * i);
        const std::uint32_t a = bgra >> 24;
        pixels[i] = ((bgra >> 16) & 0xFFu) | (bgra & 0xFF00u) | ((bgra & 0xFFu) << 16) |
                    (ignoreAlpha || a == 0 ? 0xFF000000u : a << 24);
    }
    std::size_t transparent = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        if ((pixels[i] & 0xFFFFFFu) == 0x00FF00u) { // R 0, G 255, B 0
            transparent = i;
            break;
        }
    }
    pixels[transparent] = 0;
    return pixels;
}

} // namespace

Outcome<BamV1> BamV1::parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < HeaderSize)
        return Outcome<BamV1>::failure("picture is cut short: " + std::to_string(bytes.size()) +
                                       " bytes, the header alone takes 24");
    BamV1 bam;
    bam.mFrameCount = le::u16(bytes, 0x08);
    bam.mCycleCount = bytes[0x0A];
    bam.mRleIndex = bytes[0x0B];
    const std::uint32_t framesOffset = le::u32(bytes, 0x0C);
    const std::uint32_t paletteOffset = le::u32(bytes, 0x10);
    const std::uint32_t lookupOffset = le::u32(bytes, 0x14);
    // The cycle entries follow the frame entries directly.
    const std::uint64_t tables =
        std::uint64_t{bam.mFrameCount} * FrameEntrySize + bam.mCycleCount * CycleEntrySize;
    if (!le::fits(bytes.size(), framesOffset, tables))
        return Outcome<BamV1>::failure("picture's " + std::to_string(bam.mFrameCount) +
                                       " frame entries and " + std::to_string(bam.mCycleCount) +
                                       " cycle entries at offset " + std::to_string(framesOffset) +
                                       " lie outside the file (" + std::to_string(bytes.size()) +
                                       " bytes)");
    if (!le::fits(bytes.size(), paletteOffset, PaletteSize))
        return Outcome<BamV1>::failure("picture's palette at offset " +
                                       std::to_string(paletteOffset) + " lies outside the file (" +
                                       std::to_string(bytes.size()) + " bytes)");
    bam.mFramesOffset = framesOffset;
    bam.mPaletteOffset = paletteOffset;
    bam.mLookupOffset = lookupOffset;
    return Outcome<BamV1>::success(std::move(bam));
}

std::size_t BamV1::frameCount(std::span<const std::uint8_t> bytes, std::size_t cycle) const {
    if (cycle >= mCycleCount)
        return 0;
    return le::u16(bytes, mFramesOffset + mFrameCount * FrameEntrySize + cycle * CycleEntrySize);
}

Outcome<BamV1::Frame> BamV1::frameEntry(std::span<const std::uint8_t> bytes, std::size_t cycle,
                                        std::size_t index) const {
    using Entry = Outcome<Frame>;
    if (cycle >= mCycleCount)
        return Entry::failure(bamframes::noSuchCycle(cycle, mCycleCount));
    const std::size_t cycleAt =
        mFramesOffset + mFrameCount * FrameEntrySize + cycle * CycleEntrySize;
    const std::size_t count = le::u16(bytes, cycleAt);
    if (index >= count)
        return Entry::failure(bamframes::noSuchFrame(cycle, index, count));
    const std::size_t lookup = std::size_t{le::u16(bytes, cycleAt + 2)} + index;
    const std::uint64_t lookupAt = std::uint64_t{mLookupOffset} + 2 * std::uint64_t{lookup};
    if (!le::fits(bytes.size(), lookupAt, 2))
        return Entry::failure("frame lookup entry " + std::to_string(lookup) +
                              " lies outside the file");
    const std::size_t number = le::u16(bytes, static_cast<std::size_t>(lookupAt));
    if (number >= mFrameCount)
        return Entry::failure("frame lookup entry " + std::to_string(lookup) + " names frame " +
                              std::to_string(number) + "; the picture has " +
                              std::to_string(mFrameCount));
    const std::size_t at = mFramesOffset + number * FrameEntrySize;
    const std::uint32_t data = le::u32(bytes, at + 8);
    return Entry::success(Frame{number, le::u16(bytes, at), le::u16(bytes, at + 2),
                                le::i16(bytes, at + 4), le::i16(bytes, at + 6), data & 0x7FFFFFFFu,
                                (data & 0x80000000u) == 0});
}

Outcome<Image> BamV1::decode(std::span<const std::uint8_t> bytes, const Frame& frame,
                             PaletteAlpha alpha) const {
    const std::size_t pixels = std::size_t{frame.width} * frame.height;
    if (pixels > MaxFramePixels)
        return Outcome<Image>::failure(bamframes::oversized(frame));
    const std::size_t available =
        frame.dataOffset <= bytes.size() ? bytes.size() - frame.dataOffset : 0;
    // Checked before the picture is allocated: raw pixels take a byte each, and a run of the
    // run-length encoding at most 256 pixels for its two bytes.
    if (frame.rle ? pixels > available * 128 + 1 : pixels > available)
        return Outcome<Image>::failure(bamframes::frameName(frame.number) +
                                       "'s pixel data runs past the end of the file");

    Image image;
    image.width = frame.width;
    image.height = frame.height;
    image.centreX = frame.centreX;
    image.centreY = frame.centreY;
    image.rgba.resize(pixels * 4);
    const auto palette = colours(bytes.subspan(mPaletteOffset, PaletteSize), alpha);
    const std::uint8_t* in = bytes.data() + frame.dataOffset;
    std::uint8_t* out = image.rgba.data();
    const auto paint = [&](std::size_t at, const std::uint8_t* indexes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(out + 4 * (at + i), &palette[indexes[i]], 4);
    };
    if (!frame.rle) {
        paint(0, in, pixels);
        return Outcome<Image>::success(std::move(image));
    }
    const std::uint8_t* end = in + available;
    const auto runsOut = [&](std::size_t p) {
        return Outcome<Image>::failure(bamframes::frameName(frame.number) +
                                       "'s run-length data runs out after " + std::to_string(p) +
                                       " of " + std::to_string(pixels) + " pixels");
    };
    std::size_t p = 0;
    while (p < pixels) {
        if (in == end)
            return runsOut(p);
        // The bytes before the next run stand for themselves; memchr finds the run quickly.
        const std::size_t limit = std::min(static_cast<std::size_t>(end - in), pixels - p);
        const auto* marker = static_cast<const std::uint8_t*>(std::memchr(in, mRleIndex, limit));
        const std::size_t literal = marker ? static_cast<std::size_t>(marker - in) : limit;
        paint(p, in, literal);
        in += literal;
        p += literal;
        if (!marker)
            continue;
        if (++in == end)
            return runsOut(p);
        const std::size_t run = std::size_t{*in++} + 1;
        if (run > pixels - p)
            return Outcome<Image>::failure(
                bamframes::frameName(frame.number) + "'s run-length data runs " +
                std::to_string(run - (pixels - p)) + " pixels past its " + std::to_string(pixels));
        // The picture starts fully transparent: a run of a transparent colour (the usual
        // one, the ground around an icon) leaves it as it is.
        if (palette[mRleIndex] != 0)
            for (std::size_t i = 0; i < run; ++i)
                std::memcpy(out + 4 * (p + i), &palette[mRleIndex], 4);
        p += run;
    }
    return Outcome<Image>::success(std::move(image));
}

Outcome<Image> BamV1::frame(std::span<const std::uint8_t> bytes, std::size_t cycle,
                            std::size_t index, PaletteAlpha alpha) const {
    const auto entry = frameEntry(bytes, cycle, index);
    if (!entry.ok())
        return Outcome<Image>::failure(entry.error);
    return decode(bytes, entry.value, alpha);
}

Outcome<std::vector<Image>> BamV1::cycle(std::span<const std::uint8_t> bytes, std::size_t cycle,
                                         PaletteAlpha alpha) const {
    return bamframes::decodeCycle(
        cycle, mCycleCount, frameCount(bytes, cycle),
        [&](std::size_t i) { return frameEntry(bytes, cycle, i); },
        [&](const Frame& frame) { return decode(bytes, frame, alpha); });
}

} // namespace varnholt::game
