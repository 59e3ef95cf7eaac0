#include "game/tlkfile.h"
#include "mediawriters/bytewriter.h"
#include "mediawriters/tlkwriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnholt::game {
namespace {

using writers::put32;
using writers::TlkString;
using writers::writeTlk;

// Entry i of a composed table lies at 18 + 26 * i; its offset at +0x12, its length at +0x16.
constexpr std::size_t entryAt(std::size_t i) { return 18 + 26 * i; }

// Strings of the given texts, with the writer's other fields.
std::vector<TlkString> texts(std::initializer_list<std::string> list) {
    std::vector<TlkString> strings;
    for (const std::string& text : list)
        strings.push_back({text, "", 1, 0, 0});
    return strings;
}

TlkFile loaded(std::vector<std::uint8_t> bytes) {
    auto tlk = TlkFile::fromBytes(std::move(bytes));
    EXPECT_TRUE(tlk.ok()) << tlk.error;
    return std::move(tlk.value);
}

TEST(TlkFile, ReadsEntriesAndTexts) {
    TlkFile tlk = loaded(writeTlk({{"Long Sword", "", 1, 0, 0},
                                   {"Hello <CHARNAME>", "GREET01", 7, 10, 20},
                                   {"", "", 0, 0, 0}},
                                  3));
    EXPECT_EQ(tlk.languageId(), 3);
    EXPECT_EQ(tlk.count(), 3u);
    EXPECT_EQ(tlk.text(0, TextEncoding::Windows1252), "Long Sword");
    EXPECT_EQ(tlk.text(1, TextEncoding::Windows1252), "Hello <CHARNAME>");
    EXPECT_EQ(tlk.text(2, TextEncoding::Windows1252), "");

    const auto entry = tlk.entry(1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->flags, 7);
    EXPECT_EQ(entry->sound, "GREET01");
    EXPECT_EQ(entry->volumeVariance, 10u);
    EXPECT_EQ(entry->pitchVariance, 20u);
    EXPECT_EQ(entry->offset, 10u);
    EXPECT_EQ(entry->length, 16u);
}

TEST(TlkFile, TextEndsAtItsLengthOrAtAZeroByte) {
    // "Sword\0junk" stored with its length of 10: the zero byte ends it. "Axe" followed directly
    // by the next text ends at its length.
    TlkFile tlk = loaded(writeTlk(texts({std::string("Sword\0junk", 10), "Axe", "Bow"})));
    EXPECT_EQ(tlk.bytes(0), "Sword");
    EXPECT_EQ(tlk.bytes(1), "Axe");
    EXPECT_EQ(tlk.bytes(2), "Bow");
}

TEST(TlkFile, GivesNoTextOutsideTheTableOrTheFile) {
    auto bytes = writeTlk(texts({"one", "two", "three", "four"}));
    put32(bytes, entryAt(1) + 0x12, 1000);        // text starts past the end
    put32(bytes, entryAt(2) + 0x16, 100);         // text runs past the end
    put32(bytes, entryAt(3) + 0x12, 0xFFFFFFF0u); // offset + length wraps in 32 bits
    put32(bytes, entryAt(3) + 0x16, 0x20);
    TlkFile tlk = loaded(std::move(bytes));
    EXPECT_EQ(tlk.text(0, TextEncoding::Utf8), "one");
    for (const std::uint32_t strref : {1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(strref);
        EXPECT_FALSE(tlk.bytes(strref));
        EXPECT_FALSE(tlk.text(strref, TextEncoding::Utf8));
    }
    EXPECT_TRUE(tlk.entry(3));
    EXPECT_FALSE(tlk.entry(4));
}

TEST(TlkFile, RefusesHeadersItCannotRead) {
    const auto good = writeTlk(texts({"one", "two"}));
    auto manyEntries = good;
    put32(manyEntries, 0x0A, 0xFFFFFFFFu);
    auto lateStrings = good;
    put32(lateStrings, 0x0E, 100);
    auto wrongVersion = good;
    wrongVersion[5] = '2';
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    const Case cases[] = {
        {"empty", {}, "string table is cut short: 0 bytes, the header alone takes 18"},
        {"header cut",
         {good.begin(), good.begin() + 17},
         "string table is cut short: 17 bytes, the header alone takes 18"},
        {"version", wrongVersion, "not a string table: the file does not start with \"TLK V1  \""},
        {"entries cut",
         {good.begin(), good.begin() + 43},
         "string table is cut short: 2 entries need 70 bytes, the file has 43"},
        {"count 2^32-1", manyEntries,
         "string table is cut short: 4294967295 entries need 111669149688 bytes, the file has 76"},
        {"strings past the end", lateStrings,
         "string data offset 100 lies past the end of the file (76 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tlk = TlkFile::fromBytes(c.bytes);
        EXPECT_FALSE(tlk.ok());
        EXPECT_EQ(tlk.error, c.error);
    }
}

TEST(TlkFile, LoadsAFileAndNamesAMissingOne) {
    test::TempDir dir;
    dir.write("dialog.tlk", writeTlk(texts({"Ring of Protection"})));
    const auto tlk = TlkFile::load(dir.path() / "dialog.tlk");
    ASSERT_TRUE(tlk.ok()) << tlk.error;
    EXPECT_EQ(tlk.value.text(0, TextEncoding::Windows1252), "Ring of Protection");

    const auto missing = TlkFile::load(dir.path() / "missing.tlk");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("missing.tlk"), std::string::npos) << missing.error;
}

} // namespace
} // namespace varnholt::game
