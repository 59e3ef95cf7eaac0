// Addresses, values and the edit list: any field read, parsed and written in place, and nothing
// else of the file touched.

#include "item/fieldvalues.h"
#include "support/faultyfiles.h"
#include "support/itembuilder.h"
#include "support/memoryfiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace varnholt::item {
namespace {

using test::ItemBuilder;
using Bytes = std::vector<std::uint8_t>;

TEST(FieldAddress, ParsesEachStructure) {
    struct Case {
        const char* text;
        Structure structure;
        int ability;
        int effect;
        const char* spelled;
    };
    const Case cases[] = {
        {"Enchantment", Structure::Header, 0, 0, "Enchantment"},
        {"enchantment", Structure::Header, 0, 0, "Enchantment"},
        {"ability[2].DiceSides", Structure::Ability, 2, 0, "ability[2].DiceSides"},
        {"effect[5].Duration", Structure::EquippedEffect, 0, 5, "effect[5].Duration"},
        {"ability[1].effect[3].Param1", Structure::AbilityEffect, 1, 3,
         "ability[1].effect[3].Param1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseAddress(c.text, ItemFormat::V1);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.value.structure, c.structure);
        EXPECT_EQ(parsed.value.ability, c.ability);
        EXPECT_EQ(parsed.value.effect, c.effect);
        EXPECT_EQ(parsed.value.text(), c.spelled);
    }
}

TEST(FieldAddress, RefusesWhatNamesNoField) {
    const std::pair<const char*, const char*> cases[] = {
        {"Nonsense", "no field \"Nonsense\" in the header"},
        {"ability[2].Duration", "no field \"Duration\" in an ability"},
        {"ability[0].Range", "\"ability[0].Range\": abilities are counted from 1 to 65535"},
        {"effect[1]", "\"effect[1]\" names no field"},
        {"effect[x].Power", "no field \"effect[x].Power\" in the header"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(parseAddress(text, ItemFormat::V1).error, error) << text;
}

TEST(FieldValues, ReadAndShowEachKind) {
    ItemBuilder b = ItemBuilder::twoAbilitiesThreeEffects();
    b.i16(0x1C, 0x14).raw(0x3A, "SW1H01\0\0").i32(0x08, -1).i32(0x18, 3).raw(0x22, "S1");
    b.i16(0x72 + 0x14, -2).i16(0xE2, 12).i32(0x1E, 0x00400080).u8(0x2F, 0x04);
    const auto& bytes = b.bytes();
    const auto shown = [&](std::int64_t base, std::span<const FieldRow> rows, const char* name) {
        return shownValue(bytes, base + findField(rows, name)->offset, *findField(rows, name));
    };
    const auto header = headerFields(ItemFormat::V1);
    EXPECT_EQ(shown(0, header, "ItemType"), "20 (Large swords)");
    EXPECT_EQ(shown(0, header, "InventoryIcon"), "SW1H01");
    EXPECT_EQ(shown(0, header, "UnidentifiedName"), "none");
    EXPECT_EQ(shown(0, header, "Flags"), "0x3 (Unsellable|Two-handed)");
    // A set usability bit keeps that class or kit from using the item.
    EXPECT_EQ(shown(0, header, "Usability"), "0x400080 (not usable by: Cleric|Thief)");
    EXPECT_EQ(shown(0, header, "KitUsability4"), "0x4 (not usable by: Kensai Fighter)");
    EXPECT_EQ(shown(0, header, "Animation"), "S1");
    // Characters that are no printable ASCII are shown by their number.
    std::vector<std::uint8_t> noCode = bytes;
    noCode[0x22] = 0;
    noCode[0x23] = '\\';
    EXPECT_EQ(shownValue(noCode, 0x22, *findField(header, "Animation")), "\\x00\\x5C");
    EXPECT_EQ(shown(0, header, "Signature"), "ITM ");
    EXPECT_EQ(shown(0x72, abilityFields(ItemFormat::V1), "Thac0Bonus"), "-2");
    EXPECT_EQ(shown(0xE2, effectFields(ItemFormat::V1), "Opcode"), "12 (Damage)");
    EXPECT_EQ(shown(370, effectFields(ItemFormat::V1), "Opcode"), "<past the end of the file>");
}

TEST(FieldValues, ParsesAModdersText) {
    struct Case {
        const char* field;
        const char* text;
        Bytes bytes; // empty: refused with `error`
        const char* error;
    };
    const Case cases[] = {
        {"Enchantment", "3", {3, 0, 0, 0}, ""},
        {"Enchantment", "0x10", {0x10, 0, 0, 0}, ""},
        {"Price", "4294967295", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"Price", "4294967296", {}, "Price: \"4294967296\" must be a number from 0 to 4294967295"},
        {"Price", "-1", {}, "Price: \"-1\" must be a number from 0 to 4294967295"},
        {"Price", "12abc", {}, "Price: \"12abc\" must be a number from 0 to 4294967295"},
        // One sign at the most, before the digits or the 0x.
        {"Price", "--5", {}, "Price: \"--5\" must be a number from 0 to 4294967295"},
        {"Price", "-0x-5", {}, "Price: \"-0x-5\" must be a number from 0 to 4294967295"},
        {"Price", "+-5", {}, "Price: \"+-5\" must be a number from 0 to 4294967295"},
        {"ItemType", "large SWORDS", {0x14, 0}, ""},
        {"ItemType",
         "Sword",
         {},
         "ItemType: \"Sword\" must be a number from 0 to 65535 or the "
         "name of a value"},
        {"Flags", "Cursed|Magical", {0x50, 0, 0, 0}, ""},
        {"Usability", "not usable by: Cleric|thief", {0x80, 0, 0x40, 0}, ""},
        {"Usability", "Cleric", {0x80, 0, 0, 0}, ""},
        {"IdentifiedName", "none", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"InventoryIcon", "SW1H02", {'S', 'W', '1', 'H', '0', '2', 0, 0}, ""},
        {"InventoryIcon", "", {0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"InventoryIcon",
         "ABCDEFGHI",
         {},
         "InventoryIcon: \"ABCDEFGHI\" is longer than 8 "
         "characters"},
        {"InventoryIcon",
         "A*B",
         {},
         "InventoryIcon: \"A*B\" holds a character a resource name "
         "cannot hold (only ! to ~, without \\ / : * ? \" < > |)"},
        {"Animation", "2A", {'2', 'A'}, ""},
        {"Animation", "S", {'S', ' '}, ""},
        {"Signature", "ITM ", {}, "Signature is never written: it tells the file's layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.text);
        const auto parsed = parseValue(headerField(c.field), c.text);
        if (c.bytes.empty()) {
            EXPECT_EQ(parsed.error, c.error);
        } else {
            ASSERT_TRUE(parsed.ok()) << parsed.error;
            EXPECT_EQ(parsed.value, c.bytes);
        }
    }
    const FieldRow& param = *findField(effectFields(ItemFormat::V1), "Param1");
    EXPECT_EQ(parseValue(param, "-2").value, (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    const FieldRow& opcode = *findField(effectFields(ItemFormat::V1), "Opcode");
    EXPECT_EQ(parseValue(opcode, "damage").value, (Bytes{12, 0}));
}

class EditList : public ::testing::Test {
protected:
    const std::filesystem::path path = "SW.ITM";
    test::MemoryFiles files;
    ItemBuilder item = ItemBuilder::twoAbilitiesThreeEffects();

    void SetUp() override { files.put(path, item.bytes()); }

    std::vector<Edit> edits(std::initializer_list<std::pair<const char*, const char*>> asked) {
        const ItemLayout layout = locateStructures(item.bytes());
        std::vector<Edit> list;
        for (const auto& [address, value] : asked) {
            auto edit = makeEdit(item.bytes(), layout, address, value);
            EXPECT_TRUE(edit.ok()) << edit.error;
            list.push_back(edit.value);
        }
        return list;
    }
};

TEST_F(EditList, ChangesExactlyTheNamedFields) {
    const auto list = edits({{"Enchantment", "3"},
                             {"ability[2].DiceSides", "8"},
                             {"effect[1].Duration", "60"},
                             {"ability[1].effect[1].Param1", "2"}});
    const EditResult result = writeEdits(path, item.bytes(), list, files);
    EXPECT_EQ(result.kind, EditStatus::Saved) << result.error;

    ItemBuilder expected = ItemBuilder::twoAbilitiesThreeEffects();
    expected.i32(0x60, 3).u8(0xAA + 0x16, 8).i32(0xE2 + 0x0E, 60).i32(0x112 + 0x04, 2);
    EXPECT_EQ(*files.find(path), expected.bytes());
}

TEST_F(EditList, RefusesAddressesTheItemDoesNotHave) {
    const ItemLayout layout = locateStructures(item.bytes());
    EXPECT_EQ(makeEdit(item.bytes(), layout, "ability[3].Range", "1").error,
              "ability[3].Range: the item has 2 abilities");
    EXPECT_EQ(makeEdit(item.bytes(), layout, "effect[2].Power", "1").error,
              "effect[2].Power: the item has 1 effect");
    EXPECT_EQ(makeEdit(item.bytes(), layout, "ability[2].effect[2].Power", "1").error,
              "ability[2].effect[2].Power: ability[2] has 1 effect");
    EXPECT_EQ(makeEdit(item.bytes(), layout, "ability[2].DiceSides", "256").error,
              "ability[2].DiceSides: \"256\" must be a number from 0 to 255");

    ItemBuilder shortItem(114 + 40);
    shortItem.i32(0x64, 114).i16(0x68, 1);
    const auto cut = locateStructures(shortItem.bytes());
    EXPECT_EQ(makeEdit(shortItem.bytes(), cut, "ability[1].Flags", "1").error,
              "ability[1].Flags reaches past the end of this 154-byte file");
    EXPECT_TRUE(makeEdit(shortItem.bytes(), cut, "ability[1].Charges", "1").ok());
}

TEST_F(EditList, WritesNothingOnAnyRefusal) {
    const auto good = edits({{"Enchantment", "3"}});
    struct Case {
        const char* name;
        std::vector<Edit> list;
        std::vector<std::uint8_t> expected;
        EditStatus status;
    };
    std::vector<Edit> past = good;
    past.push_back({"ability[9].Range", 400, {1, 2}});
    std::vector<Edit> clash = good;
    clash.push_back({"Other", 0x60, {4, 0, 0, 0}});
    auto longer = item.bytes();
    longer.push_back(0);
    auto otherPrice = item.bytes();
    otherPrice[0x34] ^= 1;
    const Case cases[] = {
        {"an edit past the end", past, item.bytes(), EditStatus::Refused},
        {"two values for one byte", clash, item.bytes(), EditStatus::Refused},
        {"the file's length changed", good, longer, EditStatus::Changed},
        {"a byte of the file changed", good, otherPrice, EditStatus::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeEdits(path, c.expected, c.list, files).kind, c.status);
        EXPECT_EQ(*files.find(path), item.bytes());
    }

    ItemBuilder other = ItemBuilder::twoAbilitiesThreeEffects();
    other.raw(0, "ITM V1.1");
    files.put(path, other.bytes());
    EXPECT_EQ(writeEdits(path, other.bytes(), good, files).kind, EditStatus::NotItemV1);
    EXPECT_EQ(*files.find(path), other.bytes());
}

TEST_F(EditList, AFailingWriteOrCloseIsReported) {
    test::TempDir dir;
    const auto file = dir.path() / "SW.ITM";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(item.bytes().data()),
               static_cast<std::streamsize>(item.size()));
    const auto list = edits({{"Enchantment", "3"}, {"Weight", "2"}});
    const auto writeItem = [&] {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(item.bytes().data()),
                   static_cast<std::streamsize>(item.size()));
    };
    for (int k = 1; k <= 2; ++k) {
        // A failed write may have left the file partly written: it is the file as read again.
        writeItem();
        test::FaultyFiles faulty;
        faulty.failWrite = k;
        EXPECT_EQ(writeEdits(file, item.bytes(), list, faulty).kind, EditStatus::WriteError) << k;
    }
    writeItem();
    test::FaultyFiles failingClose;
    failingClose.failClose = true;
    EXPECT_EQ(writeEdits(file, item.bytes(), list, failingClose).kind, EditStatus::WriteError);
}

} // namespace
} // namespace varnholt::item
