#include "item/fieldmap.h"
#include "item/itemfile.h"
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
    if (length >= 0x70 && random() % 2) { // a sane layout half of the time
        const auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int k = 0; k < 4; ++k)
                bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
        };
        put32(0x64, 0x72);
        bytes[0x68] = 1;
        bytes[0x69] = 0;
        put32(0x6A, 0xAA);
    }
    if (length > 0x1C && random() % 2) // favour the categories that write most
        bytes[0x1C] = static_cast<std::uint8_t>(random() % 36);
    return bytes;
}

std::string randomName(std::mt19937& random) {
    const std::string alphabet = "ABCXYZabz0189 -_.\xE9";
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
        const auto any16 = [&] {
            return static_cast<std::int16_t>(random() & 0xFFFF);
        };
        for (std::int16_t ItemDocument::*f :
             {&ItemDocument::Cost, &ItemDocument::LoreNeeded, &ItemDocument::Weight,
              &ItemDocument::Dice, &ItemDocument::dicesides, &ItemDocument::Damage,
              &ItemDocument::Speed, &ItemDocument::Thaco, &ItemDocument::offset76,
              &ItemDocument::sheildAc, &ItemDocument::armorclass})
            doc.*f = any16();
        for (BitCells* cells :
             {&doc.usableBits1, &doc.usableBits2, &doc.usableBits3, &doc.usableBits4,
              &doc.usableBits5, &doc.usableBits6, &doc.attributeBits})
            for (auto& cell : *cells)
                cell = static_cast<std::uint8_t>(random() % 2);
        for (IconSlot* slot : {&doc.InvenPic, &doc.StorPic, &doc.RCPic, &doc.QuickSPic})
            *slot = toSlot(trimSpaces(randomName(random)));
        const ItemDocument edited = doc;

        ASSERT_EQ(test::saved(doc), WriteStatus::Saved);
        const auto after = readAll(path);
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
        const auto expect16 = [&](std::int16_t ItemDocument::*f, const field::Field& at,
                                  bool written, const char* name) {
            const bool changes = written && inFile(at);
            EXPECT_EQ(back.*f, changes ? edited.*f : before.*f) << name;
        };
        const bool typeFields = category.typeFieldsWritten;
        expect16(&ItemDocument::Cost, field::Cost, true, "Cost");
        expect16(&ItemDocument::LoreNeeded, field::LoreNeeded, true, "LoreNeeded");
        expect16(&ItemDocument::Weight, field::Weight, true, "Weight");
        expect16(&ItemDocument::Dice, field::Dice, typeFields, "Dice");
        expect16(&ItemDocument::dicesides, field::DiceSides, typeFields, "dicesides");
        expect16(&ItemDocument::Damage, field::Damage, typeFields, "Damage");
        expect16(&ItemDocument::Speed, field::Speed, typeFields, "Speed");
        expect16(&ItemDocument::Thaco, field::Thaco, typeFields, "Thaco");
        expect16(&ItemDocument::sheildAc, field::SheildAc, typeFields, "sheildAc");
        expect16(&ItemDocument::armorclass, field::ArmorClass, typeFields, "armorclass");
        if (!category.quickSlotNameWritten)
            expect16(&ItemDocument::offset76, field::Offset76, category.offset76Written,
                     "offset76");

        if (inFile(field::ItemAttributes)) {
            EXPECT_EQ(back.ItemAttributes, byteFromCells(edited.attributeBits));
        }
        if (inFile(field::Usable1)) {
            EXPECT_EQ(back.usable1, byteFromCells(edited.usableBits1));
        }

        const auto expectName = [&](IconSlot ItemDocument::*slot, const field::Field& at,
                                    bool written, const char* name) {
            const IconSlot cleaned = toSlot(verif(std::string(slotText(edited.*slot))));
            const bool changes = written && inFile(at) && cleaned != toSlot({});
            // Cleaned names hold no spaces inside, so the read gives them back as written.
            EXPECT_EQ(slotText(back.*slot), slotText(changes ? cleaned : before.*slot)) << name;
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
