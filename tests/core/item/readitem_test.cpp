#include "item/itemfile.h"
#include "support/faultyfiles.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::TempDir;

std::string slot(const IconSlot& s) { return std::string(slotText(s)); }

TEST(ReadItemFile, ReadsEveryFieldAtItsPosition) {
    TempDir dir;
    auto item = ItemBuilder::withLayout(1, 0).resize(0x110);
    item.u8(0x18, 0x12).u8(0x1C, 19);
    for (int k = 0; k < 6; ++k)
        item.u8(0x1E + k, static_cast<std::uint8_t>(0xA0 + k));
    item.i32(0x34, 35000).raw(0x3A, "ISW1H01").i16(0x42, -7).raw(0x44, "GSW1H01");
    item.i32(0x4C, 70000).raw(0x58, "CSW1H01").i32(0x64, 0x72);
    // The dice sides and dice are single bytes, each beside a type byte of the ability.
    item.raw(0x76, "ISW1H02").i16(0x84, 5).i16(0x86, -2).raw(0x88, "\x06\x06\x02\x01");
    item.i16(0x8C, 3).i16(0xA6, -300).i16(0x106, 32767);
    const auto path = dir.write("SWORD.ITM", item.bytes());

    ItemDocument doc;
    ASSERT_EQ(ReadItemFile(path, doc).kind, ReadStatus::Loaded);
    EXPECT_EQ(doc.savegame, path);
    EXPECT_EQ(doc.ItemAttributes, 0x12);
    EXPECT_EQ(doc.itemtype, 19);
    EXPECT_EQ(doc.usable1, 0xA0);
    EXPECT_EQ(doc.usable6, 0xA5);
    EXPECT_EQ(doc.Format, ItemFormat::V1);
    EXPECT_EQ(doc.Cost, 35000U);
    EXPECT_EQ(slot(doc.InvenPic), "ISW1H01 ");
    EXPECT_EQ(doc.LoreNeeded, -7);
    EXPECT_EQ(slot(doc.StorPic), "GSW1H01 ");
    EXPECT_EQ(doc.Weight, 70000U);
    EXPECT_EQ(slot(doc.RCPic), "CSW1H01 ");
    EXPECT_EQ(doc.ExtendedHeader, 0x72);
    EXPECT_EQ(doc.ExtendedHeaderCount, 1);
    EXPECT_EQ(slot(doc.QuickSPic), "ISW1H02 ");
    EXPECT_EQ(doc.offset76, 0x5349); // "IS" read as a number: the same bytes, another meaning
    EXPECT_EQ(doc.Speed, 5);
    EXPECT_EQ(doc.Thaco, -2);
    EXPECT_EQ(doc.dicesides, 6);
    EXPECT_EQ(doc.Dice, 2);
    EXPECT_EQ(doc.Damage, 3);
    EXPECT_EQ(doc.sheildAc, -300);
    EXPECT_EQ(doc.armorclass, 32767);
    EXPECT_EQ(doc.controle, 0x110);
}

TEST(ReadItemFile, ShortFilesLoadWithZeroForMissingBytes) {
    // Each file is its length in bytes of 0x11: a field cut by the end keeps its bytes inside
    // the file and reads 0 for the rest.
    struct Case {
        std::size_t length;
        std::uint32_t cost;      // 0x34..0x37
        std::int16_t armorclass; // 0x106..0x107
        std::uint8_t itemtype;   // 0x1C
        const char* inventory;   // 0x3A..0x41, up to the first zero byte
        ItemFormat format;
    };
    using enum ItemFormat;
    const Case cases[] = {
        {0, 0, 0, 0, "", NotItem},
        {1, 0, 0, 0, "", NotItem},
        {7, 0, 0, 0, "", NotItem},
        {0x35, 0x11, 0, 0x11, "", V1},
        {0x37, 0x111111, 0, 0x11, "", V1},
        {0x38, 0x11111111, 0, 0x11, "", V1},
        {0x3C, 0x11111111, 0, 0x11, "\x11\x11", V1},
        {0x41, 0x11111111, 0, 0x11, "\x11\x11\x11\x11\x11\x11\x11", V1},
        {114, 0x11111111, 0, 0x11, "\x11\x11\x11\x11\x11\x11\x11\x11", V1},
        {0x107, 0x11111111, 0x0011, 0x11, "\x11\x11\x11\x11\x11\x11\x11\x11", V1},
        {0x108, 0x11111111, 0x1111, 0x11, "\x11\x11\x11\x11\x11\x11\x11\x11", V1},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const auto path = dir.write("SHORT.ITM", ItemBuilder(c.length, 0x11).bytes());
        ItemDocument doc;
        ASSERT_EQ(ReadItemFile(path, doc).kind, ReadStatus::Loaded);
        EXPECT_EQ(doc.Cost, c.cost);
        EXPECT_EQ(doc.armorclass, c.armorclass);
        EXPECT_EQ(doc.itemtype, c.itemtype);
        EXPECT_EQ(std::string(trimSpaces(slot(doc.InvenPic))), c.inventory);
        EXPECT_EQ(doc.controle, static_cast<std::int32_t>(c.length));
        EXPECT_EQ(doc.Format, c.format);
    }
}

TEST(ReadItemFile, IconNamesAreTheirBytesUpToAZeroWithoutSurroundingSpaces) {
    struct Case {
        std::string_view stored; // the 8 bytes of the file's field
        std::string_view shown;  // the 8-character slot in the document
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"IBEAR\0\0\0"sv, "IBEAR   "},
        {"IBEAR\0XY"sv, "IBEAR   "}, // what follows the zero is not part of the name
        {"IBEAR   ", "IBEAR   "},
        {"  IBEAR ", "IBEAR   "},
        {"GQUIVER0", "GQUIVER0"}, // 8 characters
        {"IKEYBRON", "IKEYBRON"},
        {"X#DYPORE", "X#DYPORE"},
        {" A B    ", "A B     "},
        {"       X", "X       "},
        {"\0IBEAR\0\0"sv, "        "},
        {"\tIBOW01 ", "\tIBOW01 "},
        {"I\xE9p\xE9\x01\x7F  ", "I\xE9p\xE9\x01\x7F  "},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored));
        const auto path = dir.write("NAME.ITM", ItemBuilder(0x110).raw(0x44, c.stored).bytes());
        ItemDocument doc;
        ASSERT_EQ(ReadItemFile(path, doc).kind, ReadStatus::Loaded);
        EXPECT_EQ(slot(doc.StorPic), c.shown);
    }
}

TEST(ReadItemFile, ReadsFeatureBlocksMemberByMember) {
    TempDir dir;
    auto item = ItemBuilder::withLayout(1, 3);
    const auto b2 = item.blockAt(2);
    item.i16(b2 + 0, 174).raw(b2 + 2, "\x02\x03").i32(b2 + 4, -1).i32(b2 + 8, 70000);
    item.u8(b2 + 12, 9).u8(b2 + 13, 2).i32(b2 + 14, 3600).raw(b2 + 18, "\xFF\xFF");
    item.raw(b2 + 20, {"SNDX\0\0\xAB\0", 8}).i32(b2 + 28, 2).i32(b2 + 32, 6);
    item.raw(b2 + 36, "ABCDEFGHIJKL");
    item.i16(item.blockAt(3), 50);
    const auto path = dir.write("THREE.ITM", item.bytes());

    ItemDocument doc;
    ASSERT_EQ(ReadItemFile(path, doc).kind, ReadStatus::Loaded);
    EXPECT_EQ(doc.FeatureCount, 3);
    ASSERT_EQ(doc.FeaturesRead, 3);
    const FeatureBlock& f = doc.feature(2);
    EXPECT_EQ(f.EffectType, 174);
    EXPECT_EQ(f.Extra1[0], 2);
    EXPECT_EQ(f.Extra1[1], 3);
    EXPECT_EQ(f.Param1, -1);
    EXPECT_EQ(f.Param2, 70000);
    EXPECT_EQ(f.Extra2, 9);
    EXPECT_EQ(f.EffectTimeMode, 2);
    EXPECT_EQ(f.EffectTime, 3600);
    EXPECT_EQ(f.Probability, -1);
    EXPECT_EQ(f.Filename, std::string("SNDX\0\0\xAB\0", 8)); // padding kept as stored
    EXPECT_EQ(f.Throws, 2);
    EXPECT_EQ(f.DiceSides, 6);
    EXPECT_EQ(f.Extra3, "ABCDEFGHIJKL");
    EXPECT_EQ(doc.feature(3).EffectType, 50);
}

TEST(ReadItemFile, BlocksOfTheRuleAreReadUpToTwenty) {
    struct Case {
        const char* name;
        ItemBuilder item;
        int read;
        std::int16_t count;
        bool fromLayout; // false: the offset at 0x6A points away from the blocks laid out
    };
    const Case cases[] = {
        {"three behind one extended header", ItemBuilder::withLayout(1, 3), 3, 3, true},
        {"twenty-five: the first twenty", ItemBuilder::withLayout(2, 25), 20, 25, true},
        {"count stored at 0x70", ItemBuilder::withLayout(0, 4), 4, 4, true},
        {"blocks beyond the first 4 KiB", ItemBuilder::withLayout(100, 3), 3, 3, true},
        {"negative stored count", ItemBuilder::withLayout(0, 4).i16(0x70, -5), 0, -5, true},
        {"offset far past the end", ItemBuilder::withLayout(0, 2).i32(0x6A, 100000), 2, 2, false},
        {"negative offset", ItemBuilder::withLayout(0, 2).i32(0x6A, -1000), 2, 2, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = c.item;
        for (int u = 1; item.blockAt(u) + 48 <= static_cast<std::int64_t>(item.size()); ++u)
            item.i16(item.blockAt(u), static_cast<std::int16_t>(u));
        const auto path = dir.write("BLOCKS.ITM", item.bytes());
        ItemDocument doc;
        ASSERT_EQ(ReadItemFile(path, doc).kind, ReadStatus::Loaded);
        EXPECT_EQ(doc.FeatureCount, c.count);
        ASSERT_EQ(doc.FeaturesRead, c.read);
        for (int u = 1; u <= c.read; ++u)
            EXPECT_EQ(doc.feature(u).EffectType, c.fromLayout ? u : 0) << "block " << u;
    }
}

TEST(ReadItemFile, AFileWithoutBlocksKeepsTheLastCountAndTable) {
    TempDir dir;
    ItemDocument doc;
    ASSERT_EQ(
        ReadItemFile(dir.write("A.ITM", ItemBuilder::withLayout(1, 3).i16(170, 44).bytes()), doc)
            .kind,
        ReadStatus::Loaded);
    ASSERT_EQ(ReadItemFile(dir.write("B.ITM", ItemBuilder::withLayout(0, 0).bytes()), doc).kind,
              ReadStatus::Loaded);
    EXPECT_EQ(doc.FeaturesRead, 0);
    EXPECT_EQ(doc.FeatureCount, 3);
    EXPECT_EQ(doc.feature(1).EffectType, 44);
}

TEST(ReadItemFile, FailuresLeaveTheDocumentAsItWas) {
    TempDir dir;
    const auto good = dir.write("GOOD.ITM", ItemBuilder::withLayout(1, 1).i16(0x34, 77).bytes());
    std::filesystem::create_directory(dir.path() / "FOLDER.ITM");
#ifndef _WIN32
    // Opening a named pipe for reading would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(dir.file("PIPE.ITM").c_str(), 0600), 0);
#endif

    struct Case {
        const char* name;
        std::string path;
        bool failRead;
        ReadStatus status;
    };
    const Case cases[] = {
        {"missing file", dir.file("MISSING.ITM"), false, ReadStatus::NotOpened},
        {"empty path", "", false, ReadStatus::NotOpened},
        {"a folder", dir.file("FOLDER.ITM"), false, ReadStatus::NotOpened},
#ifndef _WIN32
        {"a named pipe", dir.file("PIPE.ITM"), false, ReadStatus::NotOpened},
#endif
        {"device fails to read", good, true, ReadStatus::ReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemDocument doc;
        doc.savegame = "previous";
        doc.Cost = 5;
        test::FaultyFiles files;
        files.failRead = c.failRead;
        EXPECT_EQ(ReadItemFile(c.path, doc, files).kind, c.status);
        EXPECT_EQ(doc.savegame, "previous");
        EXPECT_EQ(doc.Cost, 5);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "MISSING.ITM"));
}

} // namespace
} // namespace varnholt
