#include "item/itempatch.h"

#include "effects/effectmeaning.h"
#include "item/itemshape.h"
#include "support/itembuilder.h"

#include <gtest/gtest.h>

namespace varnholt::item {
namespace {

using test::ItemBuilder;

struct TextCase {
    const char* name;
    std::vector<std::uint8_t> edited;
    const char* patch;
};

// The patch text itself, for changes whose comments take nothing from the effect sentences.
TEST(PatchText, IsTheInstallersFunctionsWithTheirComments) {
    const auto base = test::sword(0).bytes();
    const TextCase cases[] = {
        {"a number", test::sword(0).i32(0x34, 300).bytes(),
         "COPY_EXISTING ~VHSWORD.ITM~ ~override~\n"
         "  WRITE_LONG 0x34 300 // Price 250 -> 300\n"},
        {"a negative number", test::sword(0).i32(0x0C, -1).bytes(),
         "COPY_EXISTING ~VHSWORD.ITM~ ~override~\n"
         "  WRITE_LONG 0x0c (0 - 1) // IdentifiedName 0 -> none\n"},
        {"bits", test::sword(0).u8(0x18, 0x41).bytes(),
         "COPY_EXISTING ~VHSWORD.ITM~ ~override~\n"
         "  WRITE_LONG 0x18 (THIS | BIT0) // Flags + Unsellable\n"
         "  WRITE_LONG 0x18 (THIS & `(BIT2)) // Flags - Droppable\n"},
        {"a name", test::sword(0).raw(0x3A, std::string("IXY\0\0\0\0\0", 8)).bytes(),
         "COPY_EXISTING ~VHSWORD.ITM~ ~override~\n"
         "  WRITE_ASCII 0x3a ~IXY~ #8 // InventoryIcon ISW1H01 -> IXY\n"},
        {"only a name's padding", test::sword(0).raw(0x3A, "ISW1H01 ").bytes(),
         "// VHSWORD.ITM: nothing to change\n"
         "  // InventoryIcon: \"ISW1H01\" and \"ISW1H01 \" are one name to the game: nothing "
         "to write\n"},
        {"an ability's fields", test::sword(0).u8(0x72 + 0x16, 10).i16(0x72 + 0x14, -2).bytes(),
         "COPY_EXISTING ~VHSWORD.ITM~ ~override~\n"
         "  PATCH_IF SHORT_AT 0x68 < 1 OR BYTE_AT (LONG_AT 0x64 + 0x00) != 0 BEGIN // the lines "
         "below find ability 1 (None, icon ISW1H02) by its number and attack type\n"
         "    PATCH_WARN ~ability 1 is not of attack type 0: its changes are not made~ // another "
         "mod changed the abilities\n"
         "  END // of the check\n"
         "  LPF ALTER_ITEM_HEADER // ability 1 (None, icon ISW1H02)\n"
         "    INT_VAR header = 1 header_type = 0 // ability 1 (counted from 1) if its attack "
         "type is still 0\n"
         "      thac0_bonus = 65534 // Thac0Bonus 0 -> -2\n"
         "      dicesize = 10 // DiceSides 0 -> 10\n"
         "  END // of ALTER_ITEM_HEADER\n"},
    };
    for (const TextCase& c : cases) {
        const auto patch = makePatch(base, c.edited);
        ASSERT_TRUE(patch.ok()) << c.name << ": " << patch.error;
        EXPECT_EQ(patchText("VHSWORD.ITM", patch.value), c.patch) << c.name;
        EXPECT_EQ(patch.value.notes, std::vector<std::string>{}) << c.name;
    }
}

class Strings final : public effects::NameSource {
public:
    std::optional<std::string> resourceName(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
    std::optional<std::string> idsName(std::string_view, std::int64_t) const override {
        return std::nullopt;
    }
    std::optional<std::string> stringText(std::uint32_t strref) const override {
        if (strref == 7)
            return "Long Sword";
        if (strref == 8)
            return "A sword.\n\nSTATISTICS:\nDamage: 1d8\nWeight: 4\nEND\nWRITE_LONG 0x34 0";
        return std::nullopt;
    }
};

TEST(PatchText, GivesAStringNumbersTextInItsComment) {
    const Strings strings;
    PatchOptions options;
    options.names = &strings;
    const auto patch =
        makePatch(test::sword(0).bytes(), test::sword(0).i32(0x0C, 7).bytes(), options);
    ASSERT_TRUE(patch.ok());
    EXPECT_EQ(patch.value.body, "  WRITE_LONG 0x0c 7 // IdentifiedName 0 -> 7 (\"Long Sword\")\n");

    // A text of several lines stays in its comment, cut short.
    const auto description =
        makePatch(test::sword(0).bytes(), test::sword(0).i32(0x54, 8).bytes(), options);
    ASSERT_TRUE(description.ok());
    EXPECT_EQ(description.value.body,
              "  WRITE_LONG 0x54 8 // IdentifiedDescription 0 -> 8 (\"A sword.  STATISTICS: "
              "Damage: 1d8 Weight: 4 END WRITE_LONG 0...\")\n");
}

// A name of a hostile file that holds a line break or a tilde is neither written into the
// installer's text nor lets the rest of it become a line the installer runs.
TEST(PatchText, NamesThatWouldBreakTheScriptAreLeftOut) {
    const auto edited = test::sword(0).raw(0x3A, std::string("A\nB~C\0\0\0\0", 8)).bytes();
    const auto patch = makePatch(test::sword(0).bytes(), edited);
    ASSERT_TRUE(patch.ok());
    EXPECT_TRUE(patch.value.changesNothing()) << patch.value.body;
    ASSERT_EQ(patch.value.notes.size(), 1u);
    EXPECT_NE(patch.value.notes[0].find("cannot hold"), std::string::npos);
}

TEST(PatchText, OfTheSameItemSaysNothingChanges) {
    const auto base = test::sword(2).bytes();
    const auto patch = makePatch(base, base);
    ASSERT_TRUE(patch.ok());
    EXPECT_TRUE(patch.value.changesNothing());
    EXPECT_EQ(patchText("VHSWORD.ITM", patch.value), "// VHSWORD.ITM: nothing to change\n");
}

// An effect whose only field telling it from the one before holds a value the installer reads
// as "any" cannot be singled out: the patch says so rather than change the other one.
TEST(PatchNotes, SayWhenNoFieldsSingleAnEffectOut) {
    auto shape = readShape(ItemBuilder::fourEquippedEffects().bytes()).value;
    for (Block& effect : shape.equipped) {
        effect[0] = 12;
        effect[0x0E] = 0;
    }
    shape.equipped[1][0x04] = 0xFF; // Param1 -1: matches any
    shape.equipped[1][0x05] = 0xFF;
    shape.equipped[1][0x06] = 0xFF;
    shape.equipped[1][0x07] = 0xFF;
    const auto base = writeShape(shape);
    shape.equipped[1][0x08] = 7;
    const auto patch = makePatch(base, writeShape(shape));
    ASSERT_TRUE(patch.ok());
    ASSERT_EQ(patch.value.notes.size(), 1u);
    EXPECT_NE(patch.value.notes[0].find("no set of its fields singles it out"), std::string::npos)
        << patch.value.notes[0];
}

// The installer's effect functions take the equipped effects to lie first in the effect table.
// Where they lie after the abilities' effects, a change of an equipped effect (or a count of
// effects) would change other effects: it is left out and named; an ability's effect, found
// by the ability's own index, is still changed.
TEST(PatchNotes, LeaveOutEquippedEffectsThatDoNotComeFirst) {
    const auto laidOut = [](ItemBuilder b) {
        return b.i16(0x72 + 0x20, 0).i16(0xAA + 0x20, 1).i16(0x6E, 2);
    };
    const ItemBuilder base = laidOut(ItemBuilder::twoAbilitiesThreeEffects());
    ItemBuilder edited = base;
    edited.i32(base.blockAt(3) + 4, 9).i32(base.blockAt(1) + 4, 5);
    const auto patch = makePatch(base.bytes(), edited.bytes());
    ASSERT_TRUE(patch.ok()) << patch.error;
    ASSERT_EQ(patch.value.notes.size(), 1u);
    EXPECT_EQ(patch.value.notes[0].rfind("equipped effect 1: ", 0), 0u) << patch.value.notes[0];
    EXPECT_NE(patch.value.notes[0].find("do not come first in its effect table"),
              std::string::npos);
    EXPECT_NE(patch.value.body.find("INT_VAR check_globals = 0 header = 0 header_type = 1"),
              std::string::npos)
        << patch.value.body;
    EXPECT_EQ(patch.value.body.find("check_headers = 0"), std::string::npos) << patch.value.body;
}

TEST(PatchNotes, AnItemOfAnotherLayoutIsRefused) {
    auto other = test::sword(0);
    other.raw(4, "V2.0");
    EXPECT_FALSE(makePatch(test::sword(0).bytes(), other.bytes()).ok());
}

} // namespace
} // namespace varnholt::item
