#include "item/fieldmap.h"
#include "item/itemfile.h"
#include "item/numberfields.h"
#include "support/documents.h"
#include "support/savedfields.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace varnholt {
namespace {

using test::readAll;
using test::TempDir;

std::vector<std::uint8_t> randomFile(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths cluster around the fields (the interesting cut points) but reach a few KiB.
    const std::size_t lengths[] = {0, 1, 0x40, 0x72, 0x85, 0xA7, 0x107, 0x108, 0x200, 0xC00};
    std::size_t length = lengths[random() % std::size(lengths)];
    length += random() % 48;
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(byte(random));
    // Most files carry the signature of the layout Save writes; the rest must stay untouched.
    const std::string_view signature = "ITM V1  ";
    if (random() % 8 != 0)
        for (std::size_t k = 0; k < std::min(length, signature.size()); ++k)
            bytes[k] = static_cast<std::uint8_t>(signature[k]);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    if (length >= 0x70 && random() % 3 == 0) { // an ability header at 0x72
        put32(0x64, 0x72);
        bytes[0x68] = 1;
        bytes[0x69] = 0;
        put32(0x6A, 0xAA);
    } else if (length >= 0x70 && random() % 2) { // effect blocks at 0x72, of code 0
        put32(0x64, static_cast<std::uint32_t>(length));
        bytes[0x68] = bytes[0x69] = 0;
        put32(0x6A, 0x72);
        for (const std::size_t block : {0x72UL, 0xA2UL, 0xD2UL, 0x102UL})
            if (block + 1 < length)
                bytes[block] = bytes[block + 1] = 0;
    }
    if (length > 0x1C && random() % 2) // favour the categories that write most
        bytes[0x1C] = static_cast<std::uint8_t>(random() % 36);
    return bytes;
}

std::string randomName(std::mt19937& random) {
    const std::string alphabet = "ABCXYZabz0189 -_.#!?*\xE9";
    std::string name(random() % 10, ' ');
    for (auto& c : name)
        c = alphabet[random() % alphabet.size()];
    return name;
}

TEST(SaveProperty, ChangesOnlyItsFieldsAndReadsBackTheEdits) {
    std::mt19937 random(20261216);
    TempDir dir;
    const auto path = dir.file("PROP.ITM");

    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto original = randomFile(random);
        test::writeAll(path, original);
        auto doc = test::loaded(path);
        const ItemDocument before = doc;

        // Edit every writable field and cell.
        for (const NumberField& f : numberFields()) {
            const auto span = static_cast<std::uint64_t>(largestOf(f.width) - smallestOf(f.width));
            setNumber(doc, f,
                      smallestOf(f.width) + static_cast<std::int64_t>(random() % (span + 1)));
        }
        for (BitCells* cells :
             {&doc.usableBits1, &doc.usableBits2, &doc.usableBits3, &doc.usableBits4,
              &doc.usableBits5, &doc.usableBits6, &doc.attributeBits})
            for (auto& cell : *cells)
                cell = static_cast<std::uint8_t>(random() % 2);
        for (IconSlot* slot : {&doc.InvenPic, &doc.StorPic, &doc.RCPic, &doc.QuickSPic})
            *slot = toSlot(trimSpaces(randomName(random)));
        const ItemDocument edited = doc;

        const bool itemV1 = original.size() >= 8 &&
                            std::string(original.begin(), original.begin() + 8) == "ITM V1  ";
        ASSERT_EQ(test::saved(doc), itemV1 ? WriteStatus::Saved : WriteStatus::NotItemV1);
        const auto after = readAll(path);
        if (!itemV1) {
            ASSERT_EQ(after, original);
            continue;
        }
        ASSERT_EQ(after.size(), original.size());
        for (std::size_t k = 0; k < after.size(); ++k)
            if (!test::isSavedFieldByte(k)) {
                ASSERT_EQ(after[k], original[k]) << "byte " << k << " is no field of Save";
            }
        for (std::size_t k = 0; k < 0x18 && k < after.size(); ++k) {
            ASSERT_EQ(after[k], original[k]);
        }

        // Read back: each field lying inside the file holds the edit if Save writes it for
        // this category, and its old value otherwise.
        ItemDocument back;
        ASSERT_EQ(ReadItemFile(path, back), ReadStatus::Loaded);

        const Category& category = categoryOf(edited.itemtype);
        const auto inFile = [&](const field::Field& f) {
            return f.offset + f.width <= static_cast<std::int64_t>(original.size());
        };
        const auto expectNumber = [&](FieldId id, bool written, const char* name) {
            const NumberField& f = numberField(id);
            const bool changes = written && inFile(f.at) && placementOf(before, id).editable;
            EXPECT_EQ(numberValue(back, f), numberValue(changes ? edited : before, f)) << name;
        };
        const bool typeFields = category.typeFieldsWritten;
        expectNumber(FieldId::Cost, true, "Cost");
        expectNumber(FieldId::LoreNeeded, true, "LoreNeeded");
        expectNumber(FieldId::Weight, true, "Weight");
        expectNumber(FieldId::Dice, typeFields, "Dice");
        expectNumber(FieldId::DiceSides, typeFields, "dicesides");
        expectNumber(FieldId::Damage, typeFields, "Damage");
        expectNumber(FieldId::Speed, typeFields, "Speed");
        expectNumber(FieldId::Thaco, typeFields, "Thaco");
        expectNumber(FieldId::SheildAc, typeFields, "sheildAc");
        expectNumber(FieldId::ArmorClass, typeFields, "armorclass");
        if (!category.quickSlotNameWritten)
            expectNumber(FieldId::Offset76, category.offset76Written, "offset76");

        if (inFile(field::ItemAttributes)) {
            EXPECT_EQ(back.ItemAttributes, byteFromCells(edited.attributeBits));
        }
        if (inFile(field::Usable1)) {
            EXPECT_EQ(back.usable1, byteFromCells(edited.usableBits1));
        }

        const auto expectName = [&](IconSlot ItemDocument::*slot, const field::Field& at,
                                    bool written, const char* name) {
            const std::string cleaned = verif(std::string(slotText(edited.*slot)));
            // A name of 8 characters needs the whole field; a shorter one its first 7 bytes.
            const field::Field needed{at.offset, cleaned.size() >= 8 ? 8 : 7};
            const bool changes = written && inFile(needed) && isWrittenName(cleaned);
            // Cleaned names hold no spaces inside, so the read gives them back as written.
            EXPECT_EQ(slotText(back.*slot), slotText(changes ? toSlot(cleaned) : before.*slot))
                << name;
        };
        expectName(&ItemDocument::InvenPic, field::InvenPic, true, "InvenPic");
        expectName(&ItemDocument::StorPic, field::StorPic, true, "StorPic");
        expectName(&ItemDocument::RCPic, field::RCPic, true, "RCPic");
        if (!category.offset76Written)
            expectName(&ItemDocument::QuickSPic, field::QuickSPic, category.quickSlotNameWritten,
                       "QuickSPic");
    }
}

} // namespace
} // namespace varnholt
