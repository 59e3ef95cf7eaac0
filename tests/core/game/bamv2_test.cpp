#include "game/bamfile.h"
#include "game/pvrzpage.h"
#include "mediawriters/bamv2writer.h"
#include "mediawriters/bytewriter.h"
#include "mediawriters/pvrzwriter.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace varnholt::game {
namespace {

using writers::BamV2Picture;
using writers::put16;
using writers::put32;
using writers::Rgba;

constexpr Pixel R = {255, 0, 0, 255};
constexpr Pixel B = {0, 0, 255, 255};
constexpr Pixel G = {0, 255, 0, 128};
constexpr Pixel T = {0, 0, 0, 0};

using Pages = std::map<std::uint32_t, std::vector<std::uint8_t>>;

// Page 0: DXT1, 8x4, a red block and a blue one. Page 1: DXT5, 4x4, green at half alpha.
Pages samplePages() {
    return {{0, writers::writeFlatPvrz(TextureFormat::Dxt1, 8, 4,
                                       {{255, 0, 0, 255}, {0, 0, 255, 255}})},
            {1, writers::writeFlatPvrz(TextureFormat::Dxt5, 4, 4, {{0, 255, 0, 128}})}};
}

PvrzPages supplier(const Pages& pages) {
    return [pages](std::uint32_t page) -> std::optional<std::vector<std::uint8_t>> {
        const auto it = pages.find(page);
        if (it == pages.end())
            return std::nullopt;
        return it->second;
    };
}

// Frame 0 (6x4, centre 3,2): page 0's 4x2 at (2,0) placed at (0,0), page 1's 2x2 at (4,2).
// Frame 1 (1x1): page 0's pixel (7,3). Cycle 0 is both frames, cycle 1 frame 1 alone.
// Frame entries at 32, cycle entries at 56, data blocks at 64 (28 bytes each).
std::vector<std::uint8_t> sample() {
    BamV2Picture picture;
    picture.frames = {{6, 4, 3, 2, {{0, 2, 0, 4, 2, 0, 0}, {1, 0, 0, 2, 2, 4, 2}}},
                      {1, 1, 0, -1, {{0, 7, 3, 1, 1, 0, 0}}}};
    picture.cycles = {{0, 2}, {1, 1}};
    return writers::writeBamV2(picture);
}

const std::vector<Pixel> Frame0 = {R, R, B, B, T, T, //
                                   R, R, B, B, T, T, //
                                   T, T, T, T, G, G, //
                                   T, T, T, T, G, G};

TEST(BamV2, AssemblesFramesFromTexturePages) {
    const auto bam = BamFile::read(sample());
    ASSERT_TRUE(bam.ok()) << bam.error;
    EXPECT_EQ(bam.value.version(), BamVersion::V2);
    EXPECT_EQ(bam.value.cycleCount(), 2u);
    EXPECT_EQ(bam.value.frameCount(0), 2u);
    EXPECT_EQ(bam.value.frameCount(1), 1u);

    const auto pages = supplier(samplePages());
    const auto frame = bam.value.frame(0, 0, pages);
    ASSERT_TRUE(frame.ok()) << frame.error;
    EXPECT_EQ(frame.value.width, 6);
    EXPECT_EQ(frame.value.height, 4);
    EXPECT_EQ(frame.value.centreX, 3);
    EXPECT_EQ(frame.value.centreY, 2);
    EXPECT_EQ(pixelsOf(frame.value), Frame0);

    const auto cycle = bam.value.cycle(0, pages);
    ASSERT_TRUE(cycle.ok()) << cycle.error;
    ASSERT_EQ(cycle.value.size(), 2u);
    EXPECT_EQ(pixelsOf(cycle.value[0]), Frame0);
    EXPECT_EQ(pixelsOf(cycle.value[1]), std::vector<Pixel>{B});
    EXPECT_EQ(cycle.value[1].centreY, -1);
}

Image pageImage(TextureFormat format, std::vector<std::uint8_t> block) {
    const auto page = PvrzPage::read(writers::writePvrz(writers::writePvr(format, 4, 4, block)));
    EXPECT_TRUE(page.ok()) << page.error;
    return page.value.toImage();
}

std::vector<Pixel> firstRow(const Image& image) {
    auto pixels = pixelsOf(image);
    pixels.resize(4);
    return pixels;
}

TEST(PvrzPage, DecodesTheInterpolatedColoursAndAlphasOfBlocks) {
    // Red is 0xF800, blue 0x001F in 5-6-5 bits. Each row uses the indexes 0, 1, 2, 3 (0xE4).
    const std::vector<std::uint8_t> redBlue = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    const std::vector<std::uint8_t> blueRed = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    // DXT1, first end point above the second: two colours between them.
    EXPECT_EQ(firstRow(pageImage(TextureFormat::Dxt1, redBlue)),
              (std::vector<Pixel>{R, B, {170, 0, 85, 255}, {85, 0, 170, 255}}));
    // DXT1, first end point below: one colour halfway, and transparent black.
    EXPECT_EQ(firstRow(pageImage(TextureFormat::Dxt1, blueRed)),
              (std::vector<Pixel>{B, R, {127, 0, 127, 255}, T}));

    // DXT5: alpha 255 and 0 give eight alphas, pixel p using alpha index p % 8 (its 48 bits
    // 0xFAC688FAC688); its colour part always has four colours, in either order.
    std::vector<std::uint8_t> eight = {255, 0, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
    eight.insert(eight.end(), blueRed.begin(), blueRed.end());
    const auto alphas = pixelsOf(pageImage(TextureFormat::Dxt5, eight));
    const int expected8[] = {255, 0, 218, 182, 145, 109, 72, 36};
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(alphas[static_cast<std::size_t>(p)][3], expected8[p % 8]) << p;
    EXPECT_EQ(alphas[2][0], 85); // (2 * 0 + 255) / 3 of red: four colours despite the order
    EXPECT_EQ(alphas[3][2], 85);

    // Alpha 0 and 255 in rising order: six alphas, then 0 and 255.
    std::vector<std::uint8_t> six = {0, 255, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
    six.insert(six.end(), redBlue.begin(), redBlue.end());
    const auto sixAlphas = pixelsOf(pageImage(TextureFormat::Dxt5, six));
    const int expected6[] = {0, 255, 51, 102, 153, 204, 0, 255};
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(sixAlphas[static_cast<std::size_t>(p)][3], expected6[p]) << p;
}

TEST(BamV2, RefusesFilesItCannotRead) {
    auto manyFrames = sample();
    put32(manyFrames, 0x08, 0xFFFFFFFFu);
    const auto good = sample();
    auto lateBlocks = sample();
    put32(lateBlocks, 0x1C, 1000);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    const Case cases[] = {
        {"header cut",
         {good.begin(), good.begin() + 31},
         "picture is cut short: 31 bytes, the header alone takes 32"},
        {"2^32-1 frames", manyFrames,
         "picture's 4294967295 frame entries at offset 32 lie outside the file (148 bytes)"},
        {"blocks outside", lateBlocks,
         "picture's 3 data blocks at offset 1000 lie outside the file (148 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bam = BamFile::read(c.bytes);
        EXPECT_FALSE(bam.ok());
        EXPECT_EQ(bam.error, c.error);
    }
}

std::vector<std::uint8_t> pvrWithFormat(std::uint32_t format) {
    auto pvr = writers::writePvr(TextureFormat::Dxt1, 8, 4, std::vector<std::uint8_t>(16));
    put32(pvr, 8, format);
    return writers::writePvrz(pvr);
}

TEST(BamV2, RefusesFramesItCannotAssemble) {
    const auto cutPage = writers::writePvrz(
        writers::writePvr(TextureFormat::Dxt1, 8, 4, std::vector<std::uint8_t>(8)));
    auto hugePage = writers::writePvr(TextureFormat::Dxt5, 4096, 8192, {});
    auto bombPage = writers::writePvrz(
        writers::writePvr(TextureFormat::Dxt1, 8, 4, std::vector<std::uint8_t>(16)));
    put32(bombPage, 0, 0x3FFFFFFF);
    struct Case {
        const char* name;
        std::size_t at; // a 32-bit field of the picture to change, or 0
        std::uint32_t value;
        std::optional<std::vector<std::uint8_t>> page0; // page 0 in place of the sample's
        std::string error;
    };
    const std::string block0 = "frame 0's data block 0";
    const Case cases[] = {
        {"blocks past the table",
         40,
         100u << 16,
         {},
         "frame 0's data blocks 0 to 99 are not all in the picture's 3"},
        {"cycle names no frame",
         56,
         2u | (9u << 16),
         {},
         "cycle 0 names frame 9; the picture has 2"},
        {"missing page",
         64 + 28,
         7,
         {},
         "frame 0's data block 1 needs texture page MOS0007, which is missing"},
        {"outside the page", 64 + 4, 6, {}, block0 + " lies outside texture page MOS0000"},
        {"source wraps", 64 + 4, 0xFFFFFFFFu, {}, block0 + " lies outside texture page MOS0000"},
        {"outside the frame", 64 + 20, 5, {}, block0 + " lies outside the frame"},
        {"target wraps", 64 + 24, 0xFFFFFFFFu, {}, block0 + " lies outside the frame"},
        {"unsupported format", 0, 0, pvrWithFormat(3),
         block0 + " needs texture page MOS0000: texture page has pixel format 3; only DXT1 (7) "
                  "and DXT5 (11) are supported"},
        {"page cut short", 0, 0, cutPage,
         block0 + " needs texture page MOS0000: texture page is cut short: its 8x4 pixels need "
                  "68 bytes, it has 60"},
        {"page too large", 0, 0, writers::writePvrz(hugePage),
         block0 + " needs texture page MOS0000: texture page is 4096x8192 pixels, more than "
                  "the 16777216 allowed"},
        {"not PVR", 0, 0, writers::writePvrz(std::vector<std::uint8_t>(60, 'x')),
         block0 + " needs texture page MOS0000: texture page is not a PVR version 3 texture"},
        {"page bomb", 0, 0, bombPage,
         block0 +
             " needs texture page MOS0000: texture page: declared size 1073741823 is more "
             "than " +
             std::to_string(bombPage.size() - 4) + " compressed bytes can hold"},
        {"page header cut", 0, 0, std::vector<std::uint8_t>{1, 2, 3},
         block0 + " needs texture page MOS0000: texture page is cut short: 3 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = sample();
        if (c.at != 0)
            put32(bytes, c.at, c.value);
        auto pages = samplePages();
        if (c.page0)
            pages[0] = *c.page0;
        const auto bam = BamFile::read(bytes);
        ASSERT_TRUE(bam.ok()) << bam.error;
        EXPECT_EQ(bam.value.frame(0, 0, supplier(pages)).error, c.error);
        EXPECT_EQ(bam.value.cycle(0, supplier(pages)).error, c.error);
    }
}

TEST(BamV2, NeedsItsPages) {
    const auto bam = BamFile::read(sample());
    ASSERT_TRUE(bam.ok()) << bam.error;
    EXPECT_EQ(bam.value.frame(0, 0).error,
              "frame 0's data block 0 needs texture page MOS0000, which is missing");
}

} // namespace
} // namespace varnholt::game
