#include "item/names.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(Verif, KeepsOnlyAsciiLettersAndDigits) {
    const std::pair<std::string, std::string> cases[] = {
        {"IAX1H01", "IAX1H01"},
        {"I-SW 1", "ISW1"},
        {"", ""},
        {"   ", ""},
        {"-_.!", ""},
        {"a_b c", "abc"},
        {"/09:@AZ[`az{", "09AZaz"}, // the neighbours of each range are dropped
        {std::string("IB\0AR", 5), "IBAR"},
        {"\xC9p\xE9"
         "e\x7F\t1",
         "pe1"}, // accented letters and control codes go
    };
    for (const auto& [text, cleaned] : cases) {
        const std::string original = text;
        EXPECT_EQ(verif(text), cleaned) << '"' << text << '"';
        EXPECT_EQ(text, original); // the argument is left as it was
    }
}

TEST(IconSlot, HoldsSevenCharactersLeftAlignedAndSpaceFilled) {
    EXPECT_EQ(slotText(toSlot("IBEAR")), "IBEAR  ");
    EXPECT_EQ(slotText(toSlot("IQUIVER0")), "IQUIVER");
    EXPECT_EQ(slotText(toSlot("")), "       ");
    EXPECT_EQ(trimSpaces("  I-SW 1  "), "I-SW 1");
    EXPECT_EQ(trimSpaces("\tX\0"), "\tX\0");
    EXPECT_EQ(trimSpaces("     "), "");
}

} // namespace
} // namespace varnholt
