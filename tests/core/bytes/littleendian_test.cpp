#include "bytes/littleendian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace varnholt {
namespace {

constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();

TEST(LittleEndian, ReadsEachWidthLowestByteFirst) {
    const std::array<std::uint8_t, 9> b = {0x00, 0xFE, 0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x92};
    EXPECT_EQ(le::u8(b, 1), 0xFEu);
    EXPECT_EQ(le::u16(b, 3), 0x1234u);
    EXPECT_EQ(le::i16(b, 1), -2);
    EXPECT_EQ(le::u32(b, 3), 0x56781234u);
    EXPECT_EQ(le::u32(b, 5), 0x92345678u);
    EXPECT_EQ(le::i32(b, 5), -1842063752);
    EXPECT_EQ(le::u64(b, 1), 0x923456781234FFFEull);
}

TEST(LittleEndian, WritesEachWidthLowestByteFirst) {
    EXPECT_EQ(le::bytes16(-2), (std::array<std::uint8_t, 2>{0xFE, 0xFF}));
    EXPECT_EQ(le::bytes16(0x1234), (std::array<std::uint8_t, 2>{0x34, 0x12}));
    EXPECT_EQ(le::bytes32(-1842063752), (std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x92}));
}

TEST(LittleEndian, ARangeFitsOnlyWhollyInsideTheBuffer) {
    struct Case {
        std::uint64_t size, offset, length;
        bool fits;
    };
    const Case cases[] = {
        {100, 0, 100, true},     {100, 99, 1, true},   {100, 100, 0, true},
        {100, 99, 2, false},     {100, 101, 0, false}, {0, 0, 0, true},
        {0, 0, 1, false},        {100, Max, 2, false}, {100, 2, Max, false},
        {Max, Max - 1, 1, true}, {Max, Max, 1, false}, {100, 0xFFFFFFFF, 0xFFFFFFFF, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(le::fits(c.size, c.offset, c.length), c.fits)
            << c.length << " bytes at " << c.offset << " in " << c.size;
}

TEST(LittleEndian, ATableFitsOnlyWithAllItsEntries) {
    struct Case {
        std::uint64_t size, offset, count, entrySize;
        bool fits;
    };
    const Case cases[] = {
        {100, 20, 10, 8, true},
        {100, 20, 10, 9, false},
        {100, 100, 0, 8, true},
        {100, 101, 0, 8, false},
        {100, 20, 1000, 0, true},
        {100, 0, 0xFFFFFFFF, 0xFFFFFFFF, false},
        // A product that would wrap to 0 in 64 bits.
        {100, 0, std::uint64_t{1} << 32, std::uint64_t{1} << 32, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(le::fitsTable(c.size, c.offset, c.count, c.entrySize), c.fits)
            << c.count << " entries of " << c.entrySize << " bytes at " << c.offset << " in "
            << c.size;
}

} // namespace
} // namespace varnholt
