// The program's icon file for Windows, src/app/varnholt.ico: the committed file must equal what the
// generator makes from the committed icon pictures, which the program shows for its windows.

#include "programicon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace varnholt {
namespace {

TEST(ProgramIconFile, CommittedFileEqualsWhatTheGeneratorMakes) {
    std::ifstream in(VARNHOLT_ICON_FILE, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << VARNHOLT_ICON_FILE;
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(committed == programIconFile(QStringLiteral(VARNHOLT_PICTURES_DIR)))
        << "src/app/varnholt.ico differs from the icon pictures; regenerate it with: "
           "varnholt_make_icon src/ui/editor/pictures src/app/varnholt.ico";
}

TEST(ProgramIconFile, IsNotMadeWithoutTheIconPictures) {
    EXPECT_TRUE(programIconFile(QStringLiteral(VARNHOLT_PICTURES_DIR "/no such folder")).empty());
}

TEST(ProgramIconFile, ListsEverySizeInOrderWithItsImage) {
    const auto file = programIconFile(QStringLiteral(VARNHOLT_PICTURES_DIR));
    ASSERT_FALSE(file.empty());
    const auto u16 = [&](std::size_t at) {
        return file.at(at) | file.at(at + 1) << 8;
    };
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    };
    ASSERT_EQ(u16(0), 0);
    ASSERT_EQ(u16(2), 1); // an icon
    ASSERT_EQ(u16(4), static_cast<int>(std::size(IconFileSizes)));
    std::uint32_t next = static_cast<std::uint32_t>(6 + 16 * std::size(IconFileSizes));
    for (std::size_t k = 0; k < std::size(IconFileSizes); ++k) {
        const int size = IconFileSizes[k];
        SCOPED_TRACE("size " + std::to_string(size));
        const std::size_t entry = 6 + 16 * k;
        EXPECT_EQ(file[entry], size % 256);
        EXPECT_EQ(file[entry + 1], size % 256);
        EXPECT_EQ(u16(entry + 6), 32); // bits per pixel
        const std::uint32_t bytes = u32(entry + 8);
        const std::uint32_t offset = u32(entry + 12);
        EXPECT_EQ(offset, next);
        next = offset + bytes;
        ASSERT_LE(next, file.size());
        if (size == 256) {
            const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            EXPECT_TRUE(std::equal(std::begin(png), std::end(png), file.begin() + offset));
        } else {
            // A bitmap of twice the height (colour and mask), 32 bits, and the mask's rows.
            const auto s = static_cast<std::uint32_t>(size);
            EXPECT_EQ(u32(offset), 40u);
            EXPECT_EQ(u32(offset + 4), s);
            EXPECT_EQ(u32(offset + 8), 2 * s);
            EXPECT_EQ(u16(offset + 14), 32);
            EXPECT_EQ(bytes, 40 + s * s * 4 + (s + 31) / 32 * 4 * s);
        }
    }
    EXPECT_EQ(next, file.size());
}

} // namespace
} // namespace varnholt
