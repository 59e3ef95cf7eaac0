#include "game/pvrzpage.h"

#include "bytes/littleendian.h"
#include "game/inflate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace varnholt::game {

namespace {

constexpr std::size_t PvrHeaderSize = 52;
constexpr std::uint32_t PvrVersion3 = 0x03525650; // "PVR" 3, little-endian

struct Rgb {
    std::uint8_t r, g, b;
};

Rgb fromRgb565(std::uint16_t c) {
    const auto r = static_cast<std::uint8_t>((c >> 11) & 0x1F);
    const auto g = static_cast<std::uint8_t>((c >> 5) & 0x3F);
    const auto b = static_cast<std::uint8_t>(c & 0x1F);
    return {static_cast<std::uint8_t>((r << 3) | (r >> 2)),
            static_cast<std::uint8_t>((g << 2) | (g >> 4)),
            static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

std::uint8_t mix(int a, int b, int weightA, int weightB) {
    return static_cast<std::uint8_t>((a * weightA + b * weightB) / (weightA + weightB));
}

// The colour part of a block: two 565 end points and 2-bit indices, pixel i at bits 2i. With
// alpha beside it (DXT5) the block always has four colours; alone (DXT1), end points in rising
// order mean three colours and transparent black.
void decodeColours(const std::uint8_t* block, bool fourAlways, std::uint8_t* rgba) {
    const std::uint16_t c0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    const std::uint16_t c1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    const Rgb a = fromRgb565(c0);
    const Rgb b = fromRgb565(c1);
    std::uint8_t colours[4][4] = {{a.r, a.g, a.b, 255}, {b.r, b.g, b.b, 255}, {}, {}};
    if (fourAlways || c0 > c1) {
        for (int i = 0; i < 3; ++i) {
            colours[2][i] = mix(colours[0][i], colours[1][i], 2, 1);
            colours[3][i] = mix(colours[0][i], colours[1][i], 1, 2);
        }
        colours[2][3] = colours[3][3] = 255;
    } else {
        for (int i = 0; i < 3; ++i)
            colours[2][i] = mix(colours[0][i], colours[1][i], 1, 1);
        colours[2][3] = 255; // colours[3] stays transparent black
    }
    const std::uint32_t indices = le::u32(std::span<const std::uint8_t>(block, 8), 4);
    for (int p = 0; p < 16; ++p)
        std::memcpy(rgba + 4 * p, colours[(indices >> (2 * p)) & 3], 4);
}

// The alpha part of a DXT5 block: two end points and 3-bit indices over 48 bits.
void decodeAlpha(const std::uint8_t* block, std::uint8_t* rgba) {
    const int a0 = block[0];
    const int a1 = block[1];
    std::uint8_t alphas[8] = {static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
    if (a0 > a1) {
        for (int i = 1; i <= 6; ++i)
            alphas[i + 1] = mix(a0, a1, 7 - i, i);
    } else {
        for (int i = 1; i <= 4; ++i)
            alphas[i + 1] = mix(a0, a1, 5 - i, i);
        alphas[6] = 0;
        alphas[7] = 255;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= std::uint64_t{block[2 + i]} << (8 * i);
    for (int p = 0; p < 16; ++p)
        rgba[4 * p + 3] = alphas[(bits >> (3 * p)) & 7];
}

} // namespace

std::string pvrzPageName(std::uint32_t page) {
    char name[16];
    std::snprintf(name, sizeof name, "MOS%04u", static_cast<unsigned>(page));
    return name;
}

Outcome<PvrzPage> PvrzPage::read(std::span<const std::uint8_t> pvrz) {
    if (pvrz.size() < 4)
        return Outcome<PvrzPage>::failure(
            "texture page is cut short: " + std::to_string(pvrz.size()) + " bytes");
    auto inflated = inflateZlib(pvrz.subspan(4), le::u32(pvrz, 0));
    if (!inflated.ok())
        return Outcome<PvrzPage>::failure("texture page: " + inflated.error);
    return fromPvr(std::move(inflated.bytes));
}

Outcome<PvrzPage> PvrzPage::fromPvr(std::vector<std::uint8_t> pvr) {
    using Page = Outcome<PvrzPage>;
    const std::span<const std::uint8_t> b = pvr;
    if (b.size() < PvrHeaderSize)
        return Page::failure("texture page is cut short: " + std::to_string(b.size()) +
                             " bytes, the header alone takes 52");
    if (le::u32(b, 0) != PvrVersion3)
        return Page::failure("texture page is not a PVR version 3 texture");
    const std::uint64_t pixelFormat = le::u64(b, 8);
    if (pixelFormat != PvrDxt1 && pixelFormat != PvrDxt5)
        return Page::failure("texture page has pixel format " + std::to_string(pixelFormat) +
                             "; only DXT1 (7) and DXT5 (11) are supported");
    PvrzPage page;
    page.mFormat = pixelFormat == PvrDxt1 ? TextureFormat::Dxt1 : TextureFormat::Dxt5;
    page.mHeight = le::u32(b, 24);
    page.mWidth = le::u32(b, 28);
    const std::uint64_t pixels = std::uint64_t{page.mWidth} * page.mHeight;
    if (pixels > MaxFramePixels)
        return Page::failure("texture page is " + std::to_string(page.mWidth) + "x" +
                             std::to_string(page.mHeight) + " pixels, more than the " +
                             std::to_string(MaxFramePixels) + " allowed");
    const std::uint64_t dataOffset = PvrHeaderSize + std::uint64_t{le::u32(b, 48)};
    page.mBlocksPerRow = (std::size_t{page.mWidth} + 3) / 4;
    const std::uint64_t blockRows = (std::uint64_t{page.mHeight} + 3) / 4;
    const std::uint64_t dataSize =
        page.mBlocksPerRow * blockRows * (page.mFormat == TextureFormat::Dxt1 ? 8u : 16u);
    if (!le::fits(b.size(), dataOffset, dataSize))
        return Page::failure("texture page is cut short: its " + std::to_string(page.mWidth) + "x" +
                             std::to_string(page.mHeight) + " pixels need " +
                             std::to_string(dataOffset + dataSize) + " bytes, it has " +
                             std::to_string(b.size()));
    page.mDataOffset = static_cast<std::size_t>(dataOffset);
    page.mPvr = std::move(pvr);
    return Page::success(std::move(page));
}

bool PvrzPage::contains(std::uint64_t x, std::uint64_t y, std::uint64_t width,
                        std::uint64_t height) const {
    return le::fits(mWidth, x, width) && le::fits(mHeight, y, height);
}

void PvrzPage::decodeBlock(std::size_t blockX, std::size_t blockY, std::uint8_t* rgba) const {
    const std::size_t blockSize = mFormat == TextureFormat::Dxt1 ? 8 : 16;
    const std::uint8_t* block =
        mPvr.data() + mDataOffset + (blockY * mBlocksPerRow + blockX) * blockSize;
    if (mFormat == TextureFormat::Dxt1) {
        decodeColours(block, false, rgba);
    } else {
        decodeColours(block + 8, true, rgba);
        decodeAlpha(block, rgba);
    }
}

void PvrzPage::copyTo(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
                      Image& target, std::uint32_t targetX, std::uint32_t targetY) const {
    if (width == 0 || height == 0)
        return;
    const auto targetWidth = static_cast<std::size_t>(target.width);
    std::uint8_t block[64];
    // Every 4x4 block the rectangle touches, decoded once, and its pixels inside the rectangle.
    for (std::size_t by = y / 4; by <= (std::size_t{y} + height - 1) / 4; ++by) {
        for (std::size_t bx = x / 4; bx <= (std::size_t{x} + width - 1) / 4; ++bx) {
            decodeBlock(bx, by, block);
            const std::size_t top = std::max<std::size_t>(by * 4, y);
            const std::size_t bottom = std::min<std::size_t>(by * 4 + 4, std::size_t{y} + height);
            const std::size_t left = std::max<std::size_t>(bx * 4, x);
            const std::size_t right = std::min<std::size_t>(bx * 4 + 4, std::size_t{x} + width);
            for (std::size_t py = top; py < bottom; ++py) {
                const std::size_t row = targetY + (py - y);
                std::memcpy(target.rgba.data() + 4 * (row * targetWidth + targetX + (left - x)),
                            block + 4 * ((py - by * 4) * 4 + (left - bx * 4)), 4 * (right - left));
            }
        }
    }
}

Image PvrzPage::toImage() const {
    Image image;
    image.width = static_cast<int>(mWidth);
    image.height = static_cast<int>(mHeight);
    image.rgba.resize(std::size_t{mWidth} * mHeight * 4);
    copyTo(0, 0, mWidth, mHeight, image, 0, 0);
    return image;
}

} // namespace varnholt::game
