#include "item/itemfile.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(FeatureCountRule, CountsBlocksAsTheFileLaysThemOut) {
    struct Case {
        const char* name;
        std::int64_t length;
        std::int32_t featureOffset;  // 0x6A
        std::int32_t extendedOffset; // 0x64
        std::int16_t headers;        // 0x68
        std::int16_t stored;         // 0x70
        bool hasBlocks;
        std::int16_t count;
        int read;
    };
    const Case cases[] = {
        {"header only, both offsets at the end", 114, 114, 114, 0, 9, false, 0, 0},
        {"blocks offset at the end wins", 300, 300, 300, 1, 9, false, 0, 0},
        {"no extended headers: count from 0x70", 258, 114, 258, 0, 3, true, 3, 3},
        {"one header, two blocks", 266, 170, 114, 1, 0, true, 2, 2},
        {"24 bytes over two blocks: 2.5 rounds to 2", 290, 170, 114, 1, 0, true, 2, 2},
        {"72 bytes over two blocks: 3.5 rounds to 4", 338, 170, 114, 1, 0, true, 4, 4},
        {"25 bytes over: 2.52 rounds to 3", 291, 170, 114, 1, 0, true, 3, 3},
        {"more than twenty: twenty read", 114 + 56 + 48 * 30, 170, 114, 1, 0, true, 30, 20},
        {"no byte behind the headers", 170, 169, 114, 1, 0, true, 0, 0},
        {"headers longer than the file", 114, 0, 0, 5, 0, true, -6, 0},
        {"stored count negative", 300, 114, 300, 0, -1, true, -1, 0},
        {"stored count zero", 300, 114, 300, 0, 0, true, 0, 0},
        {"negative header count", 114, 0, 0, -3, 0, true, 4, 4}, // (114 + 54) / 48 = 3.5
        // 32767 headers cannot be multiplied out in 16 bits; taken at their true size they
        // leave a negative number of bytes, so no block is read.
        {"header count beyond 16-bit arithmetic", 300, 0, 0, 32767, 0, true, -32768, 0},
        {"quotient beyond 16 bits held at the top", 0x7FFFFFFF, 0, 0, 0, 0, true, 32767, 20},
        {"file length beyond 32 bits", 0x1'0000'0072, 0x72, 0x72, 0, 0, true, 32767, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeatureRule rule =
            featureCountRule(c.length, c.featureOffset, c.extendedOffset, c.headers, c.stored);
        EXPECT_EQ(rule.hasBlocks, c.hasBlocks);
        if (c.hasBlocks) {
            EXPECT_EQ(rule.count, c.count);
        }
        EXPECT_EQ(rule.blocksToRead(), c.read);
    }
}

} // namespace
} // namespace varnholt
