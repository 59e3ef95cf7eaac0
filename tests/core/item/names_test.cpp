#include "item/names.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(Verif, KeepsWhatAResourceNameCanHold) {
    const std::pair<std::string, std::string> cases[] = {
        {"IAX1H01", "IAX1H01"},
        {"I-SW 1", "I-SW1"},
        {"", ""},
        {"   ", ""},
        {"-_.!", "-_.!"},
        {"X#DYPORE", "X#DYPORE"},
        {"_IRING17", "_IRING17"},
        {" !~\x7F", "!~"}, // the ends of the printable range, and their neighbours
        {"a\\b/c:d*e?f\"g<h>i|j", "abcdefghij"}, // what a file name cannot hold
        {"#$%&'()+,;=@[]^`{}", "#$%&'()+,;=@[]^`{}"},
        {std::string("IB\0AR", 5), "IBAR"},
        {"\xC9p\xE9"
         "e\x7F\t1",
         "pe1"}, // bytes from 0x80 up and control codes go
    };
    for (const auto& [text, cleaned] : cases) {
        const std::string original = text;
        EXPECT_EQ(verif(text), cleaned) << '"' << text << '"';
        EXPECT_EQ(text, original); // the argument is left as it was
    }
}

TEST(Verif, OnlyANameWithALetterOrDigitIsWritten) {
    for (const std::string_view name : {"A", "_1", "#x", "IKEYBRON"})
        EXPECT_TRUE(isWrittenName(name)) << name;
    for (const std::string_view name : {"", "#", "_-!", "~~~~~~~~"})
        EXPECT_FALSE(isWrittenName(name)) << name;
}

TEST(IconSlot, HoldsEightCharactersLeftAlignedAndSpaceFilled) {
    EXPECT_EQ(slotText(toSlot("IBEAR")), "IBEAR   ");
    EXPECT_EQ(slotText(toSlot("IQUIVER0")), "IQUIVER0");
    EXPECT_EQ(slotText(toSlot("IQUIVER01")), "IQUIVER0");
    EXPECT_EQ(slotText(toSlot("")), "        ");
    EXPECT_EQ(trimSpaces("  I-SW 1  "), "I-SW 1");
    EXPECT_EQ(trimSpaces("\tX\0"), "\tX\0");
    EXPECT_EQ(trimSpaces("     "), "");
}

TEST(NameOfBox, IsSavedAsTheCleanedNameSevenCharactersAndAZero) {
    const struct {
        std::string_view typed;
        std::string_view name;
        std::string_view bytes;
    } cases[] = {
        {"  ISW1H01 ", "ISW1H01", std::string_view("ISW1H01\0", 8)},
        {"IBEAR", "IBEAR", std::string_view("IBEAR  \0", 8)},
        {"IQUIVER01", "IQUIVER0", "IQUIVER0"},                      // cut to 8, no zero
        {"AB CD EFGH", "ABCDEF", std::string_view("ABCDEF \0", 8)}, // cut, then cleaned
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameOfBox(c.typed), c.name) << c.typed;
        const auto bytes = nameBytes(c.name);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                  c.bytes)
            << c.typed;
    }
}

} // namespace
} // namespace varnholt
