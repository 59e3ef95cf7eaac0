#include "game/bamfile.h"
#include "mediawriters/bamv1writer.h"
#include "mediawriters/bytewriter.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnholt::game {
namespace {

using writers::BamV1Picture;
using writers::put16;
using writers::put32;
using writers::writeBamc;
using writers::writeBamV1;

// Index 2 is the first pure green: the transparent colour. Index 4 is green again, opaque.
// Runs of index 0 (the compressed index) are run-length encoded.
BamV1Picture sample() {
    BamV1Picture picture;
    picture.palette = {
        {10, 20, 30, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 128}, {0, 255, 0, 0}};
    picture.rleIndex = 0;
    picture.frames = {{3, 2, 1, 2, {1, 0, 0, 0, 2, 3}, true}, {2, 1, -5, 7, {4, 1}, false}};
    picture.cycles = {{0, 1}, {1, 1, 0}};
    return picture;
}

const std::vector<Pixel> Frame0 = {{255, 0, 0, 255},  {10, 20, 30, 255}, {10, 20, 30, 255},
                                   {10, 20, 30, 255}, {0, 0, 0, 0},      {0, 0, 255, 128}};
const std::vector<Pixel> Frame1 = {{0, 255, 0, 255}, {255, 0, 0, 255}};

BamFile parsed(std::vector<std::uint8_t> bytes) {
    auto bam = BamFile::read(std::move(bytes));
    EXPECT_TRUE(bam.ok()) << bam.error;
    return std::move(bam.value);
}

TEST(BamV1, DecodesFramesThroughCyclesAndTheLookupTable) {
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "BAMCV1" : "BAM V1");
        const auto v1 = writeBamV1(sample());
        const BamFile bam = parsed(compressed ? writeBamc(v1) : v1);
        EXPECT_EQ(bam.version(), compressed ? BamVersion::V1Compressed : BamVersion::V1);
        ASSERT_EQ(bam.cycleCount(), 2u);
        EXPECT_EQ(bam.frameCount(0), 2u);
        EXPECT_EQ(bam.frameCount(1), 3u);
        EXPECT_EQ(bam.frameCount(2), 0u);

        const auto first = bam.frame(0, 0);
        ASSERT_TRUE(first.ok()) << first.error;
        EXPECT_EQ(first.value.width, 3);
        EXPECT_EQ(first.value.height, 2);
        EXPECT_EQ(first.value.centreX, 1);
        EXPECT_EQ(first.value.centreY, 2);
        EXPECT_EQ(pixelsOf(first.value), Frame0);

        const auto cycle = bam.cycle(1);
        ASSERT_TRUE(cycle.ok()) << cycle.error;
        ASSERT_EQ(cycle.value.size(), 3u);
        EXPECT_EQ(pixelsOf(cycle.value[0]), Frame1);
        EXPECT_EQ(pixelsOf(cycle.value[1]), Frame1);
        EXPECT_EQ(pixelsOf(cycle.value[2]), Frame0);
        EXPECT_EQ(cycle.value[0].centreX, -5);
        EXPECT_EQ(cycle.value[0].centreY, 7);
    }
}

TEST(BamV1, TransparencyWithoutGreenIsIndexZeroAndAlphaCanBeIgnored) {
    BamV1Picture picture;
    picture.palette = {{1, 2, 3, 0}, {200, 100, 50, 64}};
    picture.rleIndex = 1;
    picture.frames = {{3, 1, 0, 0, {0, 1, 1}, true}};
    picture.cycles = {{0}};
    BamFile bam = parsed(writeBamV1(picture));
    const auto enhanced = bam.frame(0, 0);
    ASSERT_TRUE(enhanced.ok()) << enhanced.error;
    EXPECT_EQ(pixelsOf(enhanced.value),
              (std::vector<Pixel>{{0, 0, 0, 0}, {200, 100, 50, 64}, {200, 100, 50, 64}}));
    bam.setPaletteAlpha(PaletteAlpha::Ignored);
    const auto classic = bam.frame(0, 0);
    ASSERT_TRUE(classic.ok()) << classic.error;
    EXPECT_EQ(pixelsOf(classic.value),
              (std::vector<Pixel>{{0, 0, 0, 0}, {200, 100, 50, 255}, {200, 100, 50, 255}}));
}

TEST(BamV1, AnEmptyFrameIsAnEmptyPicture) {
    BamV1Picture picture;
    picture.frames = {{0, 0, 0, 0, {}, true}};
    picture.cycles = {{0}};
    const auto frame = parsed(writeBamV1(picture)).frame(0, 0);
    ASSERT_TRUE(frame.ok()) << frame.error;
    EXPECT_EQ(frame.value.width, 0);
    EXPECT_TRUE(frame.value.rgba.empty());
}

// One 4x1 frame of pixels 1, 0, 0, 1, run-length encoded as 1, 0 1, 1. Frame entry at 24,
// cycle entry at 36, palette at 40, lookup table at 1064, pixel data at 1066; 1070 bytes.
std::vector<std::uint8_t> small() {
    BamV1Picture picture;
    picture.frames = {{4, 1, 0, 0, {1, 0, 0, 1}, true}};
    picture.cycles = {{0}};
    return writeBamV1(picture);
}

TEST(BamV1, RefusesFilesItCannotRead) {
    auto manyFrames = small();
    put16(manyFrames, 0x08, 65535);
    const auto good = small();
    auto latePalette = small();
    put32(latePalette, 0x10, 1000);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    const Case cases[] = {
        {"empty",
         {},
         "not a picture: the file starts with none of \"BAM V1  \", \"BAMCV1  \", \"BAM V2  \""},
        {"header cut",
         {good.begin(), good.begin() + 23},
         "picture is cut short: 23 bytes, the header alone takes 24"},
        {"65535 frames", manyFrames,
         "picture's 65535 frame entries and 1 cycle entries at offset 24 lie outside the file "
         "(1070 bytes)"},
        {"palette", latePalette,
         "picture's palette at offset 1000 lies outside the file (1070 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bam = BamFile::read(c.bytes);
        EXPECT_FALSE(bam.ok());
        EXPECT_EQ(bam.error, c.error);
    }
}

TEST(BamV1, RefusesFramesItCannotDecode) {
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int bytes; // 2 or 4
        std::string error;
    };
    const Case cases[] = {
        {"lookup table outside", 0x14, 0xFFFFFFFFu, 4,
         "frame lookup entry 0 lies outside the file"},
        {"lookup names no frame", 1064, 5, 2,
         "frame lookup entry 0 names frame 5; the picture has 1"},
        {"65535x65535", 24, 0xFFFFFFFFu, 4,
         "frame 0 is 65535x65535 pixels, more than the 16777216 allowed"},
        {"4000x4000 from 4 bytes", 24, 4000u | (4000u << 16), 4,
         "frame 0's pixel data runs past the end of the file"},
        {"runs out", 24, 5, 2, "frame 0's run-length data runs out after 4 of 5 pixels"},
        {"run overruns", 1068, 9, 2, "frame 0's run-length data runs 7 pixels past its 4"},
        {"raw pixels past the end", 32, 0x80000000u | 1068, 4,
         "frame 0's pixel data runs past the end of the file"},
        {"data offset past the end", 32, 5000, 4,
         "frame 0's pixel data runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = small();
        if (c.bytes == 2)
            put16(bytes, c.at, static_cast<std::uint16_t>(c.value));
        else
            put32(bytes, c.at, c.value);
        const BamFile bam = parsed(bytes);
        const auto frame = bam.frame(0, 0);
        EXPECT_FALSE(frame.ok());
        EXPECT_EQ(frame.error, c.error);
        const auto cycle = bam.cycle(0);
        EXPECT_EQ(cycle.error, c.error);
    }
}

TEST(BamV1, RefusesCyclesAndFramesThatDoNotExist) {
    const BamFile bam = parsed(small());
    EXPECT_EQ(bam.frame(1, 0).error, "cycle 1 does not exist; the picture has 1");
    EXPECT_EQ(bam.cycle(1).error, "cycle 1 does not exist; the picture has 1");
    EXPECT_EQ(bam.frame(0, 1).error, "cycle 0 has no frame 1; it has 1");
}

TEST(BamV1, RefusesACycleOfMorePixelsThanOneDecodeMayGive) {
    // Three lookup entries naming one 4096x4096 frame: refused before anything is decoded.
    BamV1Picture picture;
    picture.frames = {{1, 1, 0, 0, {0}, true}};
    picture.cycles = {{0, 0, 0}};
    auto bytes = writeBamV1(picture);
    put16(bytes, 24, 4096);
    put16(bytes, 26, 4096);
    EXPECT_EQ(parsed(bytes).cycle(0).error, "cycle 0 has more than 33554432 pixels in all");
}

TEST(BamV1, RefusesCompressedFilesItCannotInflate) {
    const auto v1 = small();
    const auto good = writeBamc(v1);
    auto longer = good;
    put32(longer, 8, static_cast<std::uint32_t>(v1.size() + 1));
    auto bomb = good;
    put32(bomb, 8, 100'000'000);
    auto huge = good;
    put32(huge, 8, 0xFFFFFFFFu);
    auto corrupt = good;
    corrupt[14] ^= 0xFF;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    const Case cases[] = {
        {"cut", {good.begin(), good.begin() + 10}, "compressed picture is cut short: 10 bytes"},
        {"declared longer", longer,
         "compressed picture: compressed data gives 1070 bytes, not the 1071 declared"},
        {"bomb", bomb,
         "compressed picture: declared size 100000000 is more than " +
             std::to_string(good.size() - 12) + " compressed bytes can hold"},
        {"2^32-1", huge, "compressed picture: declared size 4294967295 is too large"},
        {"corrupt", corrupt, "compressed picture: compressed data is corrupt"},
        {"not a BAM V1", writeBamc(std::vector<std::uint8_t>(40, 'x')),
         "compressed picture does not hold a picture of the form \"BAM V1  \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bam = BamFile::read(c.bytes);
        EXPECT_FALSE(bam.ok());
        EXPECT_EQ(bam.error, c.error);
    }
}

} // namespace
} // namespace varnholt::game
