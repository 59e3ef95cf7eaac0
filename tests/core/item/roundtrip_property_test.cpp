#include "item/fieldmap.h"
#include "item/itemfile.h"
#include "item/numberfields.h"
#include "support/documents.h"
#include "support/savedfields.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <set>

namespace varnholt {
namespace {

using test::readAll;
using test::TempDir;

/// What lies behind the header of a random file, as randomFile laid it out.
enum class Behind {
    Random,      // random bytes: no ability header and no effect block at 0x72
    AbilityAt72, // one ability header at 0x72
    BlocksAt72,  // no ability header; effect blocks at 0x72, each of code 0 where it fits
};

struct RandomFile {
    std::vector<std::uint8_t> bytes;
    Behind behind = Behind::Random;
};

RandomFile randomFile(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths cluster around the fields (the interesting cut points) but reach a few KiB.
    const std::size_t lengths[] = {0, 1, 0x40, 0x72, 0x85, 0xA7, 0x107, 0x108, 0x200, 0xC00};
    std::size_t length = lengths[random() % std::size(lengths)];
    length += random() % 48;
    RandomFile file;
    auto& bytes = file.bytes;
    bytes.resize(length);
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
        file.behind = Behind::AbilityAt72;
    } else if (length >= 0x70 && random() % 2) { // effect blocks at 0x72, of code 0
        put32(0x64, static_cast<std::uint32_t>(length));
        bytes[0x68] = bytes[0x69] = 0;
        put32(0x6A, 0x72);
        for (const std::size_t block : {0x72UL, 0xA2UL, 0xD2UL, 0x102UL})
            if (block + 1 < length)
                bytes[block] = bytes[block + 1] = 0;
        file.behind = Behind::BlocksAt72;
    }
    if (length > 0x1C && random() % 2) // favour the categories that write most
        bytes[0x1C] = static_cast<std::uint8_t>(random() % 36);
    return file;
}

/// What Save writes for an item category (the byte at 0x1C), written out here apart from the
/// category table so that a wrong row there shows.
struct Writes {
    bool typeFields = false;    // Dice, dicesides, Damage, Speed, Thaco, sheildAc, armorclass
    bool quickSlotName = false; // the name at 0x76
    bool offset76 = false;      // the 16-bit number at 0x76
};

Writes writesFor(std::uint8_t itemtype) {
    const auto among = [&](std::initializer_list<int> types) {
        return std::find(types.begin(), types.end(), itemtype) != types.end();
    };
    if (among({15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 29, 30})) // the weapons
        return {.typeFields = true, .quickSlotName = true};
    if (among({2, 5, 12, 14, 24, 31})) // armour, arrows, shields, bullets, darts, bolts
        return {.typeFields = true};
    if (among({4, 7})) // boots, helmets
        return {.typeFields = true, .offset76 = true};
    return {}; // misc and unknown categories
}

/// Whether the file holds a category figure where the panel reads it: the weapon figures in
/// an ability header at 0x72; the armour classes and 0x76 in effect blocks at 0x72, the
/// block in question (block 1 for a helmet's 0x76, 2 for sheildAc, 4 for armorclass) lying
/// inside the file and of code 0. The boots' figure at 0x76 takes block 1 of any code.
bool figureInPlace(FieldId id, const RandomFile& file, std::uint8_t itemtype) {
    const auto blockInside = [&](std::size_t block) {
        return file.behind == Behind::BlocksAt72 && 0x72 + 48 * block <= file.bytes.size();
    };
    switch (id) {
    case FieldId::Dice:
    case FieldId::DiceSides:
    case FieldId::Damage:
    case FieldId::Speed:
    case FieldId::Thaco:
        return file.behind == Behind::AbilityAt72;
    case FieldId::Offset76:
        return itemtype == 7 ? blockInside(1) : file.behind == Behind::BlocksAt72;
    case FieldId::SheildAc:
        return blockInside(2);
    case FieldId::ArmorClass:
        return blockInside(4);
    default:
        return true;
    }
}

/// A name typed into a box, the name Save makes of it (without the surrounding spaces, cut
/// to 8 characters, then only the characters a resource name may hold) and whether it is
/// written at all (only a name with a letter or a digit is).
struct NameCase {
    std::string_view typed;
    std::string_view cleaned;
    bool written;
};

const NameCase NameCases[] = {
    {"", "", false},
    {"A", "A", true},
    {"  ab  ", "ab", true},
    {"IAX1H01", "IAX1H01", true},
    {"IKEYBRON", "IKEYBRON", true},
    {"IQUIVER01", "IQUIVER0", true},
    {"X#DYPORE", "X#DYPORE", true},
    {"Z.8-_#!", "Z.8-_#!", true},
    {"ab z0 1", "abz01", true},
    {"C 9 B 8 Y", "C9B8", true},
    {"A?B*C\xE9", "ABC", true},
    {"?*", "", false},
    {"#_-!.", "#_-!.", false},
    {" - \xE9 ", "-", false},
    {"\xE9\xE9"
     "AB",
     "AB", true},
    {"9", "9", true},
};

TEST(SaveProperty, ChangesOnlyItsFieldsAndReadsBackTheEdits) {
    std::mt19937 random(20261216);
    TempDir dir;
    const auto path = dir.file("PROP.ITM");

    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const RandomFile file = randomFile(random);
        const auto& original = file.bytes;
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
        const NameCase* typed[4];
        IconSlot* const slots[] = {&doc.InvenPic, &doc.StorPic, &doc.RCPic, &doc.QuickSPic};
        for (std::size_t k = 0; k < std::size(slots); ++k) {
            typed[k] = &NameCases[random() % std::size(NameCases)];
            *slots[k] = toSlot(trimSpaces(typed[k]->typed));
        }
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
        ASSERT_EQ(ReadItemFile(path, back).kind, ReadStatus::Loaded);

        const std::uint8_t itemtype = original.size() > 0x1C ? original[0x1C] : 0;
        const Writes category = writesFor(itemtype);
        const auto inFile = [&](const field::Field& f) {
            return f.offset + f.width <= static_cast<std::int64_t>(original.size());
        };
        const auto expectNumber = [&](FieldId id, bool written, const char* name) {
            const NumberField& f = numberField(id);
            const bool changes = written && inFile(f.at) && figureInPlace(id, file, itemtype);
            EXPECT_EQ(numberValue(back, f), numberValue(changes ? edited : before, f)) << name;
        };
        const bool typeFields = category.typeFields;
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
        if (!category.quickSlotName)
            expectNumber(FieldId::Offset76, category.offset76, "offset76");

        if (inFile(field::ItemAttributes)) {
            EXPECT_EQ(back.ItemAttributes, byteFromCells(edited.attributeBits));
        }
        if (inFile(field::Usable1)) {
            EXPECT_EQ(back.usable1, byteFromCells(edited.usableBits1));
        }

        const auto expectName = [&](IconSlot ItemDocument::*slot, const NameCase& typedName,
                                    const field::Field& at, bool written, const char* name) {
            const std::string_view cleaned = typedName.cleaned;
            // A name of 8 characters needs the whole field; a shorter one its first 7 bytes.
            const field::Field needed{at.offset, cleaned.size() >= 8 ? 8 : 7};
            const bool changes = written && inFile(needed) && typedName.written;
            // Cleaned names hold no spaces inside, so the read gives them back as written.
            EXPECT_EQ(slotText(back.*slot), slotText(changes ? toSlot(cleaned) : before.*slot))
                << name;
        };
        expectName(&ItemDocument::InvenPic, *typed[0], field::InvenPic, true, "InvenPic");
        expectName(&ItemDocument::StorPic, *typed[1], field::StorPic, true, "StorPic");
        expectName(&ItemDocument::RCPic, *typed[2], field::RCPic, true, "RCPic");
        if (!category.offset76)
            expectName(&ItemDocument::QuickSPic, *typed[3], field::QuickSPic,
                       category.quickSlotName, "QuickSPic");
    }
}

} // namespace
} // namespace varnholt
