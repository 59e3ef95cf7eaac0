#include "game/keyfile.h"
#include "game/restype.h"

#include "keywriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>

namespace varnholt::game {
namespace {

using fixtures::KeyBiffEntry;
using fixtures::KeyResourceEntry;
using fixtures::putU32;
using fixtures::writeKey;

const std::vector<KeyBiffEntry> TwoBiffs = {{"data\\Items.bif", 1000, 0x0001},
                                            {"data\\Areas.bif", 2000, 0x0004}};
const std::vector<KeyResourceEntry> ThreeResources = {
    {"Sw1h01", restype::Itm, 0, 5},
    {"SW1H01", restype::Bam, 0, 6},
    {"AR0100", restype::Tis, 1, 0, 3},
};

TEST(KeyFile, ReadsBiffsAndResources) {
    const auto key = KeyFile::parse(writeKey(TwoBiffs, ThreeResources));
    ASSERT_TRUE(key.ok()) << key.error;
    ASSERT_EQ(key.value.biffs().size(), 2u);
    EXPECT_EQ(key.value.biffs()[1].fileName, "data\\Areas.bif");
    EXPECT_EQ(key.value.biffs()[1].length, 2000u);
    EXPECT_EQ(key.value.biffs()[1].locationFlags, 0x0004);

    const auto sword = key.value.find("sw1h01", restype::Itm);
    ASSERT_TRUE(sword);
    EXPECT_EQ(nameText(sword->name), "Sw1h01");
    EXPECT_EQ(sword->locator.value, 0x00000005u);
    const auto tiles = key.value.find("ar0100", restype::Tis);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->locator.value, 0x0010C000u);
    EXPECT_EQ(tiles->locator.biffIndex(), 1u);
    EXPECT_EQ(tiles->locator.tilesetIndex(), 3u);
    EXPECT_EQ(tiles->locator.fileIndex(), 0u);

    EXPECT_EQ(key.value.find("SW1H01", restype::Bam)->locator.fileIndex(), 6u);
    EXPECT_FALSE(key.value.find("SW1H01", restype::Spl));
    EXPECT_FALSE(key.value.find("SW1H0", restype::Itm));
    EXPECT_FALSE(key.value.find("TOOLONGNAME", restype::Itm));
    EXPECT_EQ(key.value.ofType(restype::Itm).size(), 1u);
    EXPECT_EQ(key.value.resourceCount(), 3u);
    EXPECT_EQ(key.value.resource(2).index, 2u);
}

TEST(KeyFile, NamesEndAtTheirFirstZeroByteAndTheFirstOfTwoEntriesIsFound) {
    auto bytes = writeKey({{"a.bif"}}, {{"ABC", restype::Itm, 0, 1}, {"abc", restype::Itm, 0, 2}});
    const std::size_t first = fixtures::keyLayout({{"a.bif"}}).resourceEntries;
    bytes[first + 5] = 'X'; // after the zero byte that ends "ABC": not part of the name
    const auto key = KeyFile::parse(bytes);
    ASSERT_TRUE(key.ok()) << key.error;
    EXPECT_EQ(key.value.find("abc", restype::Itm)->locator.fileIndex(), 1u);
    EXPECT_EQ(key.value.ofType(restype::Itm).size(), 2u);
}

TEST(KeyFile, FindsEachOfManyResources) {
    std::vector<KeyResourceEntry> many;
    for (std::uint32_t i = 0; i < 5000; ++i)
        many.push_back(
            {"R" + std::to_string(i), static_cast<std::uint16_t>(restype::Itm + i % 3), i % 7, i});
    const auto key = KeyFile::parse(writeKey({{"a.bif"}}, many));
    ASSERT_TRUE(key.ok());
    for (const auto& r : many) {
        const auto found = key.value.find(r.name, r.type);
        ASSERT_TRUE(found) << r.name;
        EXPECT_EQ(found->locator.fileIndex(), r.file & 0x3FFFu);
    }
}

TEST(KeyFile, RefusesTablesOutsideTheFileOrOverlapping) {
    const auto good = writeKey(TwoBiffs, ThreeResources);
    const std::size_t resources = fixtures::keyLayout(TwoBiffs).resourceEntries;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        std::string error;
    };
    const Case cases[] = {
        {"cut in the header", [](auto& b) { b.resize(20); },
         "the key is 20 bytes long, shorter than its header of 24 bytes"},
        {"another signature", [](auto& b) { b[5] = '2'; },
         "not a key file: it does not begin with \"KEY V1  \""},
        {"resource count 2^32-1", [](auto& b) { putU32(b, 0x0C, 0xFFFFFFFFu); },
         "the resource table (4294967295 entries of 14 bytes at 0x4E) runs past the end of the "
         "key (120 bytes)"},
        {"BIFF count 2^32-1", [](auto& b) { putU32(b, 0x08, 0xFFFFFFFFu); },
         "the BIFF table (4294967295 entries of 12 bytes at 0x18) runs past the end of the key "
         "(120 bytes)"},
        {"BIFF offset past the end", [](auto& b) { putU32(b, 0x10, 0xFFFFFFF0u); },
         "the BIFF table (2 entries of 12 bytes at 0xFFFFFFF0) runs past the end of the key (120 "
         "bytes)"},
        {"cut in the resources", [](auto& b) { b.resize(b.size() - 1); },
         "the resource table (3 entries of 14 bytes at 0x4E) runs past the end of the key (119 "
         "bytes)"},
        {"resources over the BIFF table", [](auto& b) { putU32(b, 0x14, 0x20); },
         "the BIFF table (2 entries of 12 bytes at 0x18) overlaps the resource table (3 entries "
         "of 14 bytes at 0x20)"},
        {"BIFF table over the header", [](auto& b) { putU32(b, 0x10, 0x10); },
         "the BIFF table (2 entries of 12 bytes at 0x10) overlaps the header"},
    };
    ASSERT_EQ(resources, 0x4Eu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good;
        c.spoil(bytes);
        const auto key = KeyFile::parse(bytes);
        EXPECT_EQ(key.error, c.error);
        EXPECT_FALSE(key.value.find("SW1H01", restype::Itm));
    }
}

TEST(KeyFile, ABiffNameOutsideTheFileMakesOnlyThatBiffUnusable) {
    auto bytes = writeKey(TwoBiffs, ThreeResources);
    putU32(bytes, 0x18 + 12 + 4, 0x7FFFFFFFu); // the second BIFF's name offset
    const auto key = KeyFile::parse(bytes);
    ASSERT_TRUE(key.ok()) << key.error;
    EXPECT_TRUE(key.value.biffs()[0].problem.empty());
    EXPECT_EQ(key.value.biffs()[1].problem,
              "BIFF entry 1 at 0x24: its name (15 bytes at 0x7FFFFFFF) lies outside the key");
    EXPECT_TRUE(key.value.find("AR0100", restype::Tis));
}

TEST(KeyFile, AnEmptyKeyFindsNothing) {
    const auto key = KeyFile::parse(writeKey({}, {}));
    ASSERT_TRUE(key.ok());
    EXPECT_FALSE(key.value.find("A", restype::Itm));
    EXPECT_FALSE(KeyFile{}.find("A", restype::Itm));
}

TEST(KeyFile, ReadsAKeyFromDiskAndNamesWhatIsNotAFile) {
    const test::TempDir dir;
    const auto bytes = writeKey(TwoBiffs, ThreeResources);
    test::writeAll(dir.path() / "chitin.key", bytes);
    const auto key = KeyFile::read(dir.path() / "chitin.key");
    ASSERT_TRUE(key.ok()) << key.error;
    EXPECT_EQ(key.value.biffs()[0].fileName, "data\\Items.bif");
    EXPECT_EQ(key.value.resource(2).locator.value, 0x0010C000u); // BIFF 1, tileset 3, file 0

    std::filesystem::create_directory(dir.path() / "folder.key");
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"folder.key", "folder.key: not a file"},
        {"missing.key", "missing.key: not a file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyFile::read(dir.path() / c.name).error, c.error) << c.name;
}

} // namespace
} // namespace varnholt::game
