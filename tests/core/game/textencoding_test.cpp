#include "game/textencoding.h"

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

} // namespace
} // namespace varnholt::game
