#include "item/fieldmap.h"
#include "item/itemfile.h"
#include "support/documents.h"
#include "support/faultyfiles.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::loaded;
using test::readAll;
using test::saved;
using test::TempDir;

/// A 0x110-byte item of the given type whose every byte is a pattern, so that any stray write
/// shows; the four names are 7 letters or digits each.
ItemBuilder patterned(std::uint8_t itemtype) {
    ItemBuilder item(0x110);
    for (std::size_t k = 0; k < item.size(); ++k)
        item.u8(static_cast<std::int64_t>(k), static_cast<std::uint8_t>(k * 7 + 3));
    item.u8(0x1C, itemtype).raw(0x3A, "IAX1H01").raw(0x44, "GAX1H01").raw(0x58, "CAX1H01");
    item.raw(0x76, "IAX1H02");
    return item.i32(0x64, 0x72).i16(0x68, 1).i32(0x6A, 0xAA);
}

/// The positions in which two files differ.
std::vector<std::size_t> changed(const std::vector<std::uint8_t>& a,
                                 const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k])
            at.push_back(k);
    return at;
}

std::vector<std::size_t> range(std::size_t from, std::size_t count) {
    std::vector<std::size_t> r(count);
    for (std::size_t k = 0; k < count; ++k)
        r[k] = from + k;
    return r;
}

TEST(WriteItemFile, AnUneditedItemSavesByteForByte) {
    TempDir dir;
    for (const int type : {0, 2, 4, 5, 7, 12, 14, 19, 20, 34, 255}) {
        SCOPED_TRACE("itemtype " + std::to_string(type));
        const auto original = patterned(static_cast<std::uint8_t>(type)).bytes();
        const auto path = dir.write("ITEM.ITM", original);
        auto doc = loaded(path);
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        EXPECT_EQ(readAll(path), original);
    }
}

TEST(WriteItemFile, WritesTheCleanedNameAndNeverTheEighthByte) {
    struct Case {
        std::string_view box;     // text the user left in the combo box
        std::string_view written; // the file's 8 bytes at 0x3A afterwards
    };
    const Case cases[] = {
        {"IAX1H01", "IAX1H01\xEE"},   {"IBOW01", "IBOW01 \xEE"}, {"IBEAR", "IBEAR  \xEE"},
        {"IQUIVER0", "IQUIVER\xEE"},  {"I-SW 1", "ISW1   \xEE"}, {"  IBEAR  ", "IBEAR  \xEE"},
        {"IS-W1H012", "ISW1H0 \xEE"}, // cut to 7 before cleaning
        {"", "OLDNAME\xEE"},          // no letter or digit: the old name stays
        {"   ", "OLDNAME\xEE"},       {"-.-", "OLDNAME\xEE"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box));
        const auto path =
            dir.write("NAME.ITM", ItemBuilder(0x110).raw(0x3A, "OLDNAME\xEE").bytes());
        auto doc = loaded(path);
        doc.InvenPic = toSlot(trimSpaces(c.box)); // what Save takes from the box
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        const auto after = readAll(path);
        EXPECT_EQ(std::string(after.begin() + 0x3A, after.begin() + 0x42), c.written);
    }
}

TEST(WriteItemFile, WritesOffset0x76AsTheCategoryReadsIt) {
    struct Case {
        int type;
        std::vector<std::size_t> changes; // positions changed by the edit below
    };
    const Case cases[] = {
        {20, range(0x76, 7)}, // two-handed sword: the quick-slot name, all 7 bytes
        {7, range(0x76, 2)},  // helmet: the 16-bit armour class only
        {4, range(0x76, 2)},  // boots: the extra property
        {5, {}},              // arrows: neither
        {34, {}},             // misc: neither
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("itemtype " + std::to_string(c.type));
        const auto original = patterned(static_cast<std::uint8_t>(c.type)).bytes();
        const auto path = dir.write("ITEM.ITM", original);
        auto doc = loaded(path);
        doc.QuickSPic = toSlot("ZZZZZZZ");
        doc.offset76 = 0x5A5A; // "ZZ", so each reading differs in its own bytes
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        EXPECT_EQ(changed(original, readAll(path)), c.changes);
    }
}

TEST(WriteItemFile, TypeFieldsOnlyForCategoriesThatCollectThem) {
    // Every figure is edited; the type fields reach the file only where the category has
    // them (shields included), never for misc items or unknown categories.
    const std::vector<std::size_t> common = {0x34, 0x35, 0x42, 0x43, 0x4C, 0x4D};
    std::vector<std::size_t> typeFields = common;
    for (const auto& f : {field::Speed, field::Thaco, field::DiceSides, field::Dice, field::Damage,
                          field::SheildAc, field::ArmorClass})
        for (const auto k : range(static_cast<std::size_t>(f.offset), 2))
            typeFields.push_back(k);
    std::sort(typeFields.begin(), typeFields.end());

    TempDir dir;
    for (const int type : {12, 19, 2, 34, 0, 35, 255}) {
        SCOPED_TRACE("itemtype " + std::to_string(type));
        const auto original = patterned(static_cast<std::uint8_t>(type)).bytes();
        const auto path = dir.write("ITEM.ITM", original);
        auto doc = loaded(path);
        for (std::int16_t ItemDocument::*f :
             {&ItemDocument::Cost, &ItemDocument::LoreNeeded, &ItemDocument::Weight,
              &ItemDocument::Dice, &ItemDocument::dicesides, &ItemDocument::Damage,
              &ItemDocument::Speed, &ItemDocument::Thaco, &ItemDocument::sheildAc,
              &ItemDocument::armorclass})
            doc.*f = static_cast<std::int16_t>(~(doc.*f));
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        const bool written = categoryOf(static_cast<std::uint8_t>(type)).typeFieldsWritten;
        EXPECT_EQ(changed(original, readAll(path)), written ? typeFields : common);
        EXPECT_EQ(doc.UnknowType, written ? 0 : -1);
    }
}

TEST(WriteItemFile, RebuildsTheFlagBytesFromTheCells) {
    TempDir dir;
    const auto path = dir.write("FLAGS.ITM", ItemBuilder(0x110, 0xFF).bytes());
    auto doc = loaded(path);
    doc.usableBits1 = {};
    doc.usableBits3 = {0, 0, 0, 0, 0, 0, 1, 0};   // 0x40
    doc.usableBits6 = {1, 0, 0, 0, 0, 0, 0, 1};   // 0x81
    doc.attributeBits = {0, 1, 0, 0, 1, 0, 0, 0}; // 0x12
    ASSERT_EQ(saved(doc), WriteStatus::Saved);
    const auto after = readAll(path);
    EXPECT_EQ(after[0x18], 0x12);
    EXPECT_EQ(after[0x1E], 0x00);
    EXPECT_EQ(after[0x1F], 0xFF);
    EXPECT_EQ(after[0x20], 0x40);
    EXPECT_EQ(after[0x23], 0x81);
    EXPECT_EQ(doc.usable3, 0x40);
    EXPECT_EQ(doc.ItemAttributes, 0x12);
}

TEST(WriteItemFile, NeverWritesPastTheEndOfTheFile) {
    TempDir dir;
    for (const std::size_t length : {0x35UL, 0x72UL, 0x85UL, 0x107UL, 0UL}) {
        SCOPED_TRACE("length " + std::to_string(length));
        auto bytes = patterned(19).bytes();
        bytes.resize(length);
        const auto path = dir.write("CUT.ITM", bytes);
        auto doc = loaded(path);

        doc.InvenPic = toSlot("NEWNAME");
        doc.Cost = doc.Weight = doc.Speed = doc.armorclass = 0x0101;
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        const auto after = readAll(path);
        ASSERT_EQ(after.size(), length);
        // Whole fields inside the file are written; a field cut by the end is skipped whole.
        if (length >= 0x36) {
            EXPECT_EQ(after[0x35], 0x01);
        }
        if (length >= 0x41) {
            EXPECT_EQ(after[0x3A], 'N');
        }
        if (length == 0x35) {
            EXPECT_EQ(after[0x34], bytes[0x34]);
        }
        if (length == 0x85) {
            EXPECT_EQ(after[0x84], bytes[0x84]);
        }
    }
}

TEST(WriteItemFile, AFileChangedSinceTheLoadIsNotWritten) {
    // Another program shortened or lengthened the file between load and save: the document no
    // longer describes it, so nothing is written.
    TempDir dir;
    for (const std::size_t lengthNow : {0x40UL, 0x10FUL, 0x111UL, 0x200UL}) {
        SCOPED_TRACE("length now " + std::to_string(lengthNow));
        auto bytes = patterned(19).bytes();
        const auto path = dir.write("CHANGED.ITM", bytes);
        auto doc = loaded(path);
        bytes.resize(lengthNow, 0xCC);
        test::writeAll(path, bytes);

        doc.Cost = 0x0101;
        test::FaultyFiles files;
        EXPECT_EQ(saved(doc, files), WriteStatus::Changed);
        EXPECT_EQ(files.writes, 0);
        EXPECT_EQ(files.closes, 1);
        EXPECT_EQ(readAll(path), bytes);
    }
}

TEST(WriteItemFile, OpensOnlyAnExistingFile) {
    TempDir dir;
    const auto path = dir.write("GONE.ITM", patterned(19).bytes());
    auto doc = loaded(path);

    std::filesystem::remove(path);
    EXPECT_EQ(saved(doc), WriteStatus::NotOpened);
    EXPECT_FALSE(std::filesystem::exists(path)); // no file is ever created

    std::filesystem::create_directory(path);
    EXPECT_EQ(saved(doc), WriteStatus::NotOpened);

    doc.savegame.clear();
    EXPECT_EQ(saved(doc), WriteStatus::NotOpened);
}

TEST(WriteItemFile, AFailingWriteOrCloseIsNeverReportedAsSaved) {
    TempDir dir;
    const auto original = patterned(20).bytes();
    const auto path = dir.write("FAIL.ITM", original);

    test::FaultyFiles counting;
    auto doc = loaded(path);
    ASSERT_EQ(saved(doc, counting), WriteStatus::Saved);
    ASSERT_GT(counting.writes, 20);

    for (int k = 1; k <= counting.writes; ++k) {
        SCOPED_TRACE("write " + std::to_string(k) + " fails");
        test::writeAll(path, original);
        auto edited = loaded(path);
        edited.Cost = 1;
        test::FaultyFiles files;
        files.failWrite = k;
        EXPECT_EQ(saved(edited, files), WriteStatus::WriteError);
        EXPECT_EQ(files.writes, k); // nothing more is tried after the failure
        EXPECT_EQ(files.closes, 1);
        EXPECT_EQ(readAll(path).size(), original.size());
    }

    test::FaultyFiles failingClose;
    failingClose.failClose = true;
    EXPECT_EQ(saved(doc, failingClose), WriteStatus::WriteError);
    EXPECT_EQ(failingClose.closes, 1);

    test::FaultyFiles noLength;
    noLength.failLength = true;
    EXPECT_EQ(saved(doc, noLength), WriteStatus::WriteError);
    EXPECT_EQ(noLength.writes, 0);
    EXPECT_EQ(noLength.closes, 1);
}

} // namespace
} // namespace varnholt
