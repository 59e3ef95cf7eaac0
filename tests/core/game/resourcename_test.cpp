#include "game/resourcename.h"
#include "game/restype.h"

#include <gtest/gtest.h>

#include <array>

namespace varnholt::game {
namespace {

TEST(ResourceName, SafeNamesAreThoseThatCanBeFileNames) {
    const std::pair<std::string_view, bool> cases[] = {
        {"SW1H01", true}, {"a-b_c 1", true}, {"x.y", true},     {"~TEMP", true},  {"", false},
        {".", false},     {"..", false},     {"A..B", false},   {"../X", false},  {"A/B", false},
        {"A\\B", false},  {"C:X", false},    {"A*", false},     {"A?", false},    {"A\"", false},
        {"<A>", false},   {"A|B", false},    {"A\tB", false},   {"A\x1F", false}, {"CON", false},
        {"nul", false},   {"Com1", false},   {"LPT9.x", false}, {"COM0", true},   {"CONX", true},
        {"AUXI", true},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(isSafeResourceName(name), safe) << '"' << name << '"';
}

TEST(ResourceName, PacksComparesAndPrintsNames) {
    const std::array<std::uint8_t, 8> field = {'a', 'b', 'z', '{', 0, 'Q', 'Q', 'Q'};
    const PackedName name = packName(std::span<const std::uint8_t, 8>(field));
    EXPECT_EQ(nameText(name), "abz{");
    EXPECT_EQ(nameText(upperName(name)), "ABZ{");
    EXPECT_EQ(upperName(*packName("`az@AZ[\xE1")), *packName("`AZ@AZ[\xE1"));
    EXPECT_EQ(nameText(*packName("12345678")), "12345678");
    EXPECT_FALSE(packName("123456789"));
    EXPECT_FALSE(packName(std::string_view("A\0B", 3)));
}

TEST(ResourceType, NumbersAndExtensionsMatchTheDocumentation) {
    EXPECT_EQ(extensionOf(0x3ED), "ITM");
    EXPECT_EQ(extensionOf(0x3E8), "BAM");
    EXPECT_EQ(extensionOf(0x3EB), "TIS");
    EXPECT_EQ(extensionOf(0x3F4), "2DA");
    EXPECT_EQ(extensionOf(0x404), "PVRZ");
    EXPECT_EQ(extensionOf(0x3EE), "SPL");
    EXPECT_EQ(extensionOf(0x1234), "");
    EXPECT_EQ(typeOfExtension("itm"), 0x3ED);
    EXPECT_EQ(typeOfExtension("Bam"), 0x3E8);
    EXPECT_EQ(typeOfExtension("xyz"), std::nullopt);
    EXPECT_EQ(typeOfExtension(""), std::nullopt);
}

} // namespace
} // namespace varnholt::game
