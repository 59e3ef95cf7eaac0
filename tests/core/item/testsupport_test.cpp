// The in-memory files and the saved-bytes check that the fuzz targets rely on: were either of
// them lax, a save that lengthened a file or wrote outside its fields would pass unseen.

#include "support/memoryfiles.h"
#include "support/savedfields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace varnholt {
namespace {

using test::MemoryFiles;

using Bytes = std::vector<std::uint8_t>;

TEST(MemoryFiles, OpensOnlyFilesPutAndNeverCreatesOne) {
    MemoryFiles files;
    EXPECT_EQ(files.openForReading("A.ITM"), nullptr);
    EXPECT_EQ(files.openForUpdate("A.ITM"), nullptr);
    EXPECT_EQ(files.find("A.ITM"), nullptr);

    files.put("A.ITM", Bytes{1, 2, 3});
    EXPECT_EQ(files.openForReading("a.itm"), nullptr) << "names are exact";
    files.remove("A.ITM");
    EXPECT_EQ(files.openForUpdate("A.ITM"), nullptr);
}

TEST(MemoryFiles, ReadsAndWritesOnlyInsideTheFileAndInPlace) {
    struct Case {
        const char* what;
        std::int64_t pos;
        std::size_t n;
        bool inside;
    };
    const Case cases[] = {
        {"the whole file", 0, 4, true},       {"the last byte", 3, 1, true},
        {"nothing at the end", 4, 0, true},   {"one byte past the end", 3, 2, false},
        {"wholly past the end", 4, 1, false}, {"before the start", -1, 1, false},
    };
    MemoryFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.put("A.ITM", Bytes{1, 2, 3, 4});
        auto file = files.openForUpdate("A.ITM");
        ASSERT_NE(file, nullptr);
        Bytes read(c.n, 0xEE);
        EXPECT_EQ(file->read(c.pos, read), c.inside);
        const Bytes written(c.n, 9);
        EXPECT_EQ(file->write(c.pos, written), c.inside);
        EXPECT_EQ(file->length(), 4);
        EXPECT_TRUE(file->close());

        Bytes expected{1, 2, 3, 4};
        if (c.inside)
            std::fill_n(expected.begin() + c.pos, c.n, std::uint8_t{9});
        EXPECT_EQ(*files.find("A.ITM"), expected);
    }
}

TEST(MemoryFiles, AFileOpenedForReadingRefusesWritesAndAClosedFileEverything) {
    MemoryFiles files;
    files.put("A.ITM", Bytes{1, 2});
    auto reading = files.openForReading("A.ITM");
    const Bytes one{7};
    EXPECT_FALSE(reading->write(0, one));
    auto updating = files.openForUpdate("A.ITM");
    EXPECT_TRUE(updating->close());
    EXPECT_FALSE(updating->write(0, one));
    EXPECT_FALSE(updating->close());
    EXPECT_EQ(*files.find("A.ITM"), (Bytes{1, 2}));
}

TEST(MemoryFiles, AFileReplacedWhileOpenStaysAsItWasForTheOpenFile) {
    MemoryFiles files;
    files.put("A.ITM", Bytes{1, 2});
    auto file = files.openForUpdate("A.ITM");
    files.put("A.ITM", Bytes{5, 6, 7});
    EXPECT_EQ(file->length(), 2);
    const Bytes one{9};
    EXPECT_TRUE(file->write(0, one));
    EXPECT_EQ(*files.find("A.ITM"), (Bytes{5, 6, 7}));
}

TEST(SavedFields, OnlySavedFieldsDifferSeesEveryByteOutsideTheFields) {
    struct Case {
        const char* what;
        std::size_t changed; // the byte that differs
        bool allowed;
    };
    const Case cases[] = {
        {"the first byte", 0, false},
        {"the byte before the value", 0x33, false},
        {"the value", 0x34, true},
        {"the last byte of the 32-bit value", 0x37, true},
        {"the byte after the value", 0x38, false},
        {"the last byte of the first name", 0x41, true},
        {"the type byte beside the dice sides", 0x89, false},
        {"the type byte beside the dice", 0x8B, false},
        {"the armour class at 0x106", 0x107, true},
        {"the byte after it", 0x108, false},
        {"the last byte of a long file", 70'000 - 1, false},
    };
    const Bytes before(70'000, 0x11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes after = before;
        after[c.changed] = 0x22;
        EXPECT_EQ(test::onlySavedFieldsDiffer(before, after), c.allowed);
    }
    EXPECT_TRUE(test::onlySavedFieldsDiffer(before, before));
    EXPECT_FALSE(test::onlySavedFieldsDiffer(before, Bytes(before.begin(), before.end() - 1)));
    EXPECT_FALSE(test::onlySavedFieldsDiffer(Bytes{}, Bytes{0}));
}

} // namespace
} // namespace varnholt
