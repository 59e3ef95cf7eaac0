#include "text/textencoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace varnholt::game {
namespace {

TEST(TextEncoding, DecodesEachEncodingToUtf8) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::string utf8;
    };
    const Case cases[] = {
        {"Plain", TextEncoding::Windows1252, "Plain"},
        {"\x80 \xE9t\xE9 \x9F", TextEncoding::Windows1252, "€ été Ÿ"},
        {"\x81\x8D\x8F\x90\x9D", TextEncoding::Windows1252, "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xA3\xF3"
         "d\xBF",
         TextEncoding::Windows1250, "Łódż"},
        {"\x8A\x9A\xC8\xE8", TextEncoding::Windows1250, "ŠšČč"},
        {"\xCC\xE5\xF7 \xA8\xB8", TextEncoding::Windows1251, "Меч Ёё"},
        {"\x98", TextEncoding::Windows1251, "\uFFFD"},
        {"Épée 剣 😀", TextEncoding::Utf8, "Épée 剣 😀"},
        {std::string("a\0b", 3), TextEncoding::Utf8, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(toUtf8(c.bytes, c.encoding), c.utf8);
    }
}

TEST(TextEncoding, ReplacesEachIllFormedUtf8PartWithOneReplacementCharacter) {
    const std::string r = "\uFFFD";
    struct Case {
        const char* name;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"lone continuation", "a\x80z", "a" + r + "z"},
        {"cut at the end", "a\xE2\x82", "a" + r},
        {"cut before ASCII", "\xE2\x82z", r + "z"},
        {"overlong", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"invalid lead", "\xFF\xFE", r + r},
        {"Windows-1252 bytes", "caf\xE9!", "caf" + r + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toUtf8(c.bytes, TextEncoding::Utf8), c.utf8);
    }
}

TEST(TextEncoding, TellsTheEncodingFromTheFamilyAndTheLanguage) {
    struct Case {
        GameFamily family;
        const char* language;
        std::optional<TextEncoding> encoding;
    };
    const Case cases[] = {
        {GameFamily::Enhanced, "", TextEncoding::Utf8},
        {GameFamily::Enhanced, "ru_RU", TextEncoding::Utf8},
        {GameFamily::Classic, "en_US", TextEncoding::Windows1252},
        {GameFamily::Classic, "de", TextEncoding::Windows1252},
        {GameFamily::Classic, "pl_PL", TextEncoding::Windows1250},
        {GameFamily::Classic, "CS-cz", TextEncoding::Windows1250},
        {GameFamily::Classic, "RU", TextEncoding::Windows1251},
        {GameFamily::Classic, "ja_JP", std::nullopt},
        {GameFamily::Classic, "zh_CN", std::nullopt},
        {GameFamily::Classic, "", std::nullopt},
        {GameFamily::Classic, "english", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(encodingFor(c.family, c.language), c.encoding);
    }
}

TEST(TextEncoding, ReadsAClassicGameInItsLanguagesCodePageOrRefusesIt) {
    struct Case {
        GameFamily family;
        const char* language;
        unsigned codePage;
        std::optional<TextEncoding> encoding; // nullopt: refused with the error
        std::string error;
    };
    const Case cases[] = {
        {GameFamily::Classic, "", 0, TextEncoding::Windows1252, ""},
        {GameFamily::Classic, "en_US", 1252, TextEncoding::Windows1252, ""},
        {GameFamily::Classic, "pl_PL", 1250, TextEncoding::Windows1250, ""},
        {GameFamily::Classic, "uk-UA", 1251, TextEncoding::Windows1251, ""},
        {GameFamily::Classic, "ja_JP", 932, std::nullopt,
         "the strings of a classic game in ja_JP are in code page 932, which this program does "
         "not decode"},
        {GameFamily::Classic, "zh_CN", 936, std::nullopt,
         "the strings of a classic game in zh_CN are in code page 936, which this program does "
         "not decode"},
        {GameFamily::Classic, "ko_KR", 949, std::nullopt,
         "the strings of a classic game in ko_KR are in code page 949, which this program does "
         "not decode"},
        {GameFamily::Classic, "zh_TW", 950, std::nullopt,
         "the strings of a classic game in zh_TW are in code page 950, which this program does "
         "not decode"},
        {GameFamily::Classic, "ZH-hk", 950, std::nullopt,
         "the strings of a classic game in ZH-hk are in code page 950, which this program does "
         "not decode"},
        {GameFamily::Classic, "tr_TR", 1254, std::nullopt,
         "the strings of a classic game in tr_TR are in code page 1254, which this program does "
         "not decode"},
        {GameFamily::Classic, "xx_YY", 0, std::nullopt,
         "the code page of a classic game's strings in xx_YY is not known"},
        {GameFamily::Enhanced, "ja_JP", 932, TextEncoding::Utf8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(classicCodePage(c.language), c.codePage);
        const auto encoding = stringEncoding(c.family, c.language);
        EXPECT_EQ(encoding.error, c.error);
        if (c.encoding) {
            EXPECT_EQ(encoding.value, *c.encoding);
        }
    }
}

TEST(TextEncoding, TellsTheLengthOfAWellFormedUtf8Sequence) {
    struct Case {
        std::string bytes;
        std::size_t length;
    };
    const Case cases[] = {
        {"", 0},
        {"a\xC3", 1},
        {"\xC3\xA9z", 2},
        {"\xE5\x89\xA3", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"\xC3", 0},
        {"\xE9t\xE9", 0},
        {"\xC0\xAF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(utf8SequenceLength(c.bytes), c.length);
    }
}

} // namespace
} // namespace varnholt::game
