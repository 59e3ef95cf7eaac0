// The names of an item file are Windows-1252 bytes; the boxes show them as text and Save takes
// them back. Every byte comes back as it was, and a character the code page lacks becomes '?'.

#include "editor/ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace varnholt {
namespace {

TEST(Ansi, ShowsEachByteAsTheCodePageReadsIt) {
    struct Case {
        unsigned char byte;
        char16_t shown;
    };
    // ASCII, the code page's own characters from 0x80, the five bytes it leaves undefined (shown
    // as the control characters of the same value), and Latin-1 from 0xA0.
    const Case cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x97, 0x2014}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const QString text = ansi::toText(std::string(1, static_cast<char>(c.byte)));
        ASSERT_EQ(text.size(), 1) << int{c.byte};
        EXPECT_EQ(text.at(0).unicode(), c.shown) << int{c.byte};
    }
}

TEST(Ansi, TakesBackEveryByteAndMarksWhatItCannotHold) {
    std::string every;
    for (int b = 1; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    EXPECT_EQ(ansi::fromText(ansi::toText(every)), every);
    EXPECT_EQ(ansi::fromText(QString::fromUtf16(u"a\u4E00\uFFFD\u0141z")), "a???z");
}

} // namespace
} // namespace varnholt
