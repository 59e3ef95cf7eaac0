#include "game/biffarchive.h"
#include "game/compressedbiff.h"
#include "game/inflate.h"

#include "biffwriter.h"
#include "keywriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace varnholt::game {
namespace {

using fixtures::BiffFileEntry;
using fixtures::putU32;

std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

// Three files (indices 0, 1, 2) and one tileset of 3 tiles of 4 bytes.
std::vector<std::uint8_t> sample() {
    return fixtures::writeBiff(
        {{0, 0x3ED, pattern(300, 1)}, {1, 0x3E8, pattern(20000, 2)}, {2, 0x3ED, {}}},
        {{1, 3, 4, pattern(12, 3)}});
}

Locator file(std::uint32_t index) { return {fixtures::locatorOf(5, index)}; }
Locator tileset(std::uint32_t index) { return {fixtures::locatorOf(5, 0, index)}; }

TEST(BiffArchive, ReadsTheSameResourcesInEachForm) {
    const auto plain = sample();
    struct Case {
        const char* form;
        std::vector<std::uint8_t> bytes;
        BiffArchive::Form expected;
    };
    const Case cases[] = {
        {"BIFFV1", plain, BiffArchive::Form::Plain},
        {"BIF V1.0", fixtures::writeBifV10(plain), BiffArchive::Form::Zlib},
        {"BIFCV1.0", fixtures::writeBifc(plain, 1000), BiffArchive::Form::Blocks},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        dir.write("x.bif", c.bytes);
        auto fromFile = BiffArchive::open(dir.path() / "x.bif");
        auto inMemory = BiffArchive::fromBytes(c.bytes);
        for (auto* archive : {&fromFile, &inMemory}) {
            ASSERT_TRUE(archive->ok()) << archive->error;
            EXPECT_EQ(archive->value.form(), c.expected);
            EXPECT_EQ(archive->value.read(file(0)).value, pattern(300, 1));
            EXPECT_EQ(archive->value.read(file(1)).value, pattern(20000, 2));
            const auto empty = archive->value.read(file(2));
            EXPECT_TRUE(empty.ok() && empty.value.empty()) << empty.error;
            EXPECT_EQ(archive->value.read(tileset(1)).value, pattern(12, 3));
            EXPECT_EQ(archive->value.read(file(3)).error, "the archive has no file 3 (it holds 3)");
            EXPECT_EQ(archive->value.read(tileset(2)).error,
                      "the archive has no tileset 2 (it holds 1)");
        }
    }
}

TEST(BiffArchive, FindsAFileByItsOwnIndexNotItsPlace) {
    const auto bytes = fixtures::writeBiff({{7, 0x3ED, pattern(10, 7)}, {0, 0x3ED, pattern(5, 0)}});
    auto archive = BiffArchive::fromBytes(bytes);
    ASSERT_TRUE(archive.ok());
    EXPECT_EQ(archive.value.read(file(7)).value, pattern(10, 7));
    EXPECT_EQ(archive.value.read(file(0)).value, pattern(5, 0));
    EXPECT_EQ(archive.value.read(file(1)).error, "the archive has no file 1 (it holds 2)");
}

TEST(BiffArchive, ACompressedArchiveIsInflatedOnceAndKept) {
    test::TempDir dir;
    dir.write("x.cbf", fixtures::writeBifc(sample()));
    auto archive = BiffArchive::open(dir.path() / "x.cbf");
    ASSERT_TRUE(archive.ok()) << archive.error;
    ASSERT_TRUE(archive.value.read(file(0)).ok());
    std::filesystem::remove(dir.path() / "x.cbf");
    EXPECT_EQ(archive.value.read(file(1)).value, pattern(20000, 2));
}

TEST(BiffArchive, AnUncompressedArchiveIsReadWhereTheResourceIs) {
    test::TempDir dir;
    auto bytes = sample();
    dir.write("x.bif", bytes);
    auto archive = BiffArchive::open(dir.path() / "x.bif");
    ASSERT_TRUE(archive.ok());
    // The archive changes after it was opened: the bytes read are the file's bytes now.
    const std::size_t at = fixtures::BiffFileEntries + 3 * 16 + 20; // the first file's data
    bytes[at] = 0xEE;
    dir.write("x.bif", bytes);
    EXPECT_EQ(archive.value.read(file(0)).value[0], 0xEE);
}

struct Spoiled {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    std::string error; ///< of fromBytes when read is empty, else of reading file 1
    bool atRead = false;
};

TEST(BiffArchive, RefusesTablesAndResourcesOutsideTheFileOrOverlapping) {
    const std::size_t entry1 = fixtures::BiffFileEntries + 16;
    const Spoiled cases[] = {
        {"not a BIFF", [](auto& b) { b[0] = 'X'; },
         "not a BIFF archive: it begins with none of \"BIFFV1  \", \"BIF V1.0\", \"BIFCV1.0\""},
        {"cut in the header", [](auto& b) { b.resize(12); },
         "the archive is shorter than its header of 20 bytes"},
        {"file count 2^32-1", [](auto& b) { putU32(b, 8, 0xFFFFFFFFu); },
         "the entry tables (4294967295 files and 1 tilesets at 0x14) run past the end of the "
         "archive (20400 bytes)"},
        {"tables over the header", [](auto& b) { putU32(b, 16, 4); },
         "the entry tables (3 files and 1 tilesets at 0x4) overlap the header"},
        {"file past the end", [&](auto& b) { putU32(b, entry1 + 8, 0xFFFFFFF0u); },
         "file 1 (4294967280 bytes at 0x184) runs past the end of the archive (20400 bytes)", true},
        {"file over the tables", [&](auto& b) { putU32(b, entry1 + 4, 0x20); },
         "file 1 (20000 bytes at 0x20) overlaps the archive's entry tables", true},
        {"file over the header", [&](auto& b) { putU32(b, entry1 + 4, 0); },
         "file 1 (20000 bytes at 0x0) overlaps the archive's header", true},
    };
    for (const Spoiled& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = sample();
        c.spoil(bytes);
        auto archive = BiffArchive::fromBytes(bytes);
        if (!c.atRead) {
            EXPECT_EQ(archive.error, c.error);
            continue;
        }
        ASSERT_TRUE(archive.ok()) << archive.error;
        EXPECT_EQ(archive.value.read(file(1)).error, c.error);
        EXPECT_TRUE(archive.value.read(file(0)).ok());
    }
}

TEST(BiffArchive, RefusesCompressedDataThatCannotGiveWhatItDeclares) {
    const auto plain = sample();
    const auto v10 = fixtures::writeBifV10(plain, "X.BIF"); // name of 6 bytes at 0xC
    const auto blocks = fixtures::writeBifc(plain, 8192);
    const std::size_t v10Sizes = 12 + 6;
    const std::uint32_t v10Compressed = fixtures::zlibStream(plain).size() & 0xFFFFFFFFu;
    const auto firstBlock = fixtures::zlibStream({plain.begin(), plain.begin() + 8192});
    const auto secondBlock = fixtures::zlibStream({plain.begin() + 8192, plain.begin() + 16384});
    const std::size_t lastBlock = 12 + 8 + firstBlock.size() + 8 + secondBlock.size();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        std::string error;
        Locator at = file(0); ///< the resource read, after the damage
    };
    const Case cases[] = {
        {"V1.0 name past the end", v10, [](auto& b) { putU32(b, 8, 0x7FFFFFFFu); },
         "the compressed archive's file name (2147483647 bytes at 0xC) runs past the end of the "
         "file"},
        {"V1.0 declares more than deflate can give", v10,
         [&](auto& b) { putU32(b, v10Sizes, v10Compressed * 1032 + 1); },
         "the compressed archive declares " + std::to_string(v10Compressed * 1032 + 1) +
             " bytes from " + std::to_string(v10Compressed) +
             " compressed bytes, more than deflate can give"},
        // Declared to end with file 0: file 0 is the last resource the tables allow, and
        // reading it reaches the declared end, where the stream must end too.
        {"V1.0 declares less than the stream gives", v10,
         [&](auto& b) { putU32(b, v10Sizes, 388); },
         "the compressed archive at 0x1A: compressed data expands past its declared size of 388 "
         "bytes"},
        {"V1.0 stream corrupt", v10, [&](auto& b) { b[v10Sizes + 8 + 2] ^= 0xFF; }, "", tileset(1)},
        {"BIFC declares 4 GiB", blocks, [](auto& b) { putU32(b, 8, 0xFFFFFFFFu); },
         "the compressed archive declares 4294967295 bytes, more than the 1073741824 any "
         "archive may expand to"},
        {"BIFC block declares more than remains", blocks, [](auto& b) { putU32(b, 12, 30000); },
         "the block at 0xC declares 30000 bytes, more than the archive's remaining 20400"},
        {"BIFC blocks end early", blocks, [](auto& b) { b.resize(b.size() - 3); }, "", tileset(1)},
        {"BIFC ends before its last block", blocks, [&](auto& b) { b.resize(lastBlock); },
         "the compressed archive ends after 16384 of its 20400 bytes", tileset(1)},
        {"BIFC block compressed past the end", blocks, [](auto& b) { putU32(b, 16, 0x7FFFFFF0u); },
         "the block at 0xC (2147483632 compressed bytes) runs past the end of the file"},
        {"BIFC inflated archive is no BIFF",
         fixtures::writeBifc(std::vector<std::uint8_t>(8192, 'J')), [](auto&) {},
         "the inflated archive: not a BIFF archive: it does not begin with \"BIFFV1  \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = c.bytes;
        c.spoil(bytes);
        auto archive = BiffArchive::fromBytes(bytes);
        ASSERT_TRUE(archive.ok()) << archive.error; // compressed: inflated when first read
        const auto read = archive.value.read(c.at);
        EXPECT_FALSE(read.ok());
        if (!c.error.empty()) {
            EXPECT_EQ(read.error, c.error);
        }
        EXPECT_EQ(archive.value.read(c.at).error, read.error); // the failure is kept
    }
}

TEST(BiffArchive, ReadsACompressedArchiveInAnyOrder) {
    // Blocks of 1,000 bytes: file 1 spans twenty-one of them.
    const auto plain = sample();
    const std::pair<const char*, std::vector<std::uint8_t>> forms[] = {
        {"BIF V1.0", fixtures::writeBifV10(plain)},
        {"BIFCV1.0", fixtures::writeBifc(plain, 1000)},
    };
    for (const auto& [form, bytes] : forms) {
        SCOPED_TRACE(form);
        auto archive = BiffArchive::fromBytes(bytes);
        ASSERT_TRUE(archive.ok()) << archive.error;
        // The last resource, one in the middle, the first, then the last again.
        EXPECT_EQ(archive.value.read(tileset(1)).value, pattern(12, 3));
        EXPECT_EQ(archive.value.read(file(1)).value, pattern(20000, 2));
        EXPECT_EQ(archive.value.read(file(0)).value, pattern(300, 1));
        EXPECT_EQ(archive.value.read(tileset(1)).value, pattern(12, 3));
        // A fresh archive: the middle first, then one before it.
        auto fresh = BiffArchive::fromBytes(bytes);
        ASSERT_TRUE(fresh.ok()) << fresh.error;
        EXPECT_EQ(fresh.value.read(file(1)).value, pattern(20000, 2));
        EXPECT_EQ(fresh.value.read(file(0)).value, pattern(300, 1));
    }
}

TEST(BiffArchive, ReadsWhatLiesBeforeDamageInCompressedData) {
    const auto plain = sample();
    const auto v10 = fixtures::writeBifV10(plain, "X.BIF"); // the stream at 0x1A
    const auto stream = fixtures::zlibStream(plain);
    // Three quarters of the stream give file 0 and the start of file 1.
    const auto cut = static_cast<std::uint32_t>(stream.size() * 3 / 4);
    const auto blocks = fixtures::writeBifc(plain, 8192);
    const auto firstBlock = fixtures::zlibStream({plain.begin(), plain.begin() + 8192});
    const auto secondBlock = fixtures::zlibStream({plain.begin() + 8192, plain.begin() + 16384});
    const std::size_t lastBlock = 12 + 8 + firstBlock.size() + 8 + secondBlock.size();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        std::string error; ///< of reading the last resource, past the damage
        bool firstStillReads = true;
    };
    const Case cases[] = {
        {"V1.0 stream cut short", v10,
         [&](auto& b) {
             b.resize(0x1A + cut);
             putU32(b, 0x16, cut);
         },
         "the compressed archive at 0x1A: compressed data is cut short"},
        {"V1.0 file cut short", v10, [&](auto& b) { b.resize(0x1A + cut); },
         "the compressed data (" + std::to_string(stream.size()) +
             " bytes at 0x1A) runs past the end of the file"},
        // The check sum is known only at the end: then nothing of the stream is trusted.
        {"V1.0 check sum wrong", v10, [](auto& b) { b.back() ^= 0x01; },
         "the compressed archive at 0x1A: compressed data is corrupt", false},
        {"BIFC last block damaged", blocks, [](auto& b) { b.back() ^= 0x01; },
         "the block at " + hexOffset(lastBlock) + ": compressed data is corrupt"},
        {"BIFC file cut in its last block", blocks, [&](auto& b) { b.resize(lastBlock + 20); },
         "the block at " + hexOffset(lastBlock) + " (" +
             std::to_string(blocks.size() - lastBlock - 8) +
             " compressed bytes) runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = c.bytes;
        c.spoil(bytes);
        auto archive = BiffArchive::fromBytes(bytes);
        ASSERT_TRUE(archive.ok()) << archive.error;
        EXPECT_EQ(archive.value.read(file(0)).value, pattern(300, 1));
        EXPECT_EQ(archive.value.read(tileset(1)).error, c.error);
        EXPECT_EQ(archive.value.read(tileset(1)).error, c.error); // kept
        const auto again = archive.value.read(file(0));
        if (c.firstStillReads)
            EXPECT_EQ(again.value, pattern(300, 1));
        else
            EXPECT_EQ(again.error, c.error);
    }
}

TEST(CompressedBiff, ADeflateBombStopsAtItsDeclaredSize) {
    // 64 MiB of zeros squeeze into about 64 KiB: declared as 1 MiB it is refused at 1 MiB.
    const std::vector<std::uint8_t> zeros(64u << 20, 0);
    const auto stream = fixtures::zlibStream(zeros);
    std::vector<std::uint8_t> file = {'B', 'I', 'F', ' ', 'V', '1', '.', '0', 1, 0, 0, 0, 0};
    file.resize(file.size() + 8);
    putU32(file, 13, 1u << 20);
    putU32(file, 17, static_cast<std::uint32_t>(stream.size()));
    file.insert(file.end(), stream.begin(), stream.end());
    auto biff = CompressedBiff::openZlib({file.begin(), file.end()});
    ASSERT_TRUE(biff.ok()) << biff.error;
    EXPECT_EQ(biff.value.bytes(0, 1u << 20).error,
              "the compressed archive at 0x15: compressed data expands past its declared size "
              "of 1048576 bytes");
}

} // namespace
} // namespace varnholt::game
