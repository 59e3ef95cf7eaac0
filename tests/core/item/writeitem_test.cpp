#include "item/fieldmap.h"
#include "item/itemfile.h"
#include "support/documents.h"
#include "support/faultyfiles.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::loaded;
using test::readAll;
using test::saved;
using test::TempDir;

/// A 0x140-byte item of the given type whose every byte is a pattern, so that any stray write
/// shows; the four names are 7 letters or digits each, ended by a zero byte. Its first ability
/// header starts at 0x72, where the weapon figures are read.
ItemBuilder patterned(std::uint8_t itemtype) {
    ItemBuilder item(0x140);
    for (std::size_t k = 8; k < item.size(); ++k)
        item.u8(static_cast<std::int64_t>(k), static_cast<std::uint8_t>(k * 7 + 3));
    item.u8(0x1C, itemtype);
    item.raw(0x3A, std::string_view("IAX1H01\0", 8)).raw(0x44, std::string_view("GAX1H01\0", 8));
    item.raw(0x58, std::string_view("CAX1H01\0", 8)).raw(0x76, std::string_view("IAX1H02\0", 8));
    return item.i32(0x64, 0x72).i16(0x68, 1).i32(0x6A, 0xAA);
}

/// The same without ability headers: the effect blocks start at 0x72 and are all of code 0
/// ("Modify Armor Class"), as the armour, helmet and boots figures need.
ItemBuilder blocksAt72(std::uint8_t itemtype) {
    ItemBuilder item = patterned(itemtype);
    for (const std::int64_t block : {0x72, 0xA2, 0xD2, 0x102})
        item.i16(block, 0);
    return item.i32(0x64, 0x140).i16(0x68, 0).i32(0x6A, 0x72).i16(0x70, 4);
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

std::vector<std::size_t> operator+(std::vector<std::size_t> a, const std::vector<std::size_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

TEST(WriteItemFile, AnUneditedItemSavesByteForByte) {
    TempDir dir;
    for (const int type : {0, 2, 4, 5, 7, 12, 14, 19, 20, 34, 255}) {
        for (const bool blocks : {false, true}) {
            SCOPED_TRACE("itemtype " + std::to_string(type) + (blocks ? ", blocks" : ""));
            const auto t = static_cast<std::uint8_t>(type);
            const auto original = (blocks ? blocksAt72(t) : patterned(t)).bytes();
            const auto path = dir.write("ITEM.ITM", original);
            auto doc = loaded(path);
            ASSERT_EQ(saved(doc), WriteStatus::Saved);
            EXPECT_EQ(readAll(path), original);
        }
    }
}

// What the file held when it was read stays through every save of the opening; the next read
// is another opening.
TEST(WriteItemFile, KeepsTheFileAsOpenedThroughSaves) {
    TempDir dir;
    const auto original = patterned(19).bytes();
    const auto path = dir.write("ITEM.ITM", original);
    auto doc = loaded(path);
    EXPECT_EQ(doc.asOpened, original);
    for (const std::uint32_t cost : {250u, 9000u}) {
        doc.Cost = cost;
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        EXPECT_EQ(doc.loaded, readAll(path));
        EXPECT_EQ(doc.asOpened, original);
    }
    EXPECT_NE(readAll(path), original);
    EXPECT_EQ(loaded(path).asOpened, readAll(path));
}

TEST(WriteItemFile, WritesTheCleanedNameOfUpToEightCharacters) {
    struct Case {
        std::string_view old;     // the field's 8 bytes before
        std::string_view box;     // text the user left in the combo box
        std::string_view written; // the field's 8 bytes afterwards
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"OLDNAMEX", "A", "A      \0"sv},
        {"OLDNAMEX", "IBOW01", "IBOW01 \0"sv}, // no old character trails the new name
        {"OLDNAMEX", "IAX1H01", "IAX1H01\0"sv},
        {"OLDNAMEX", "IKEYBRON", "IKEYBRON"},
        {"OLDNAME\0"sv, "IKEY01", "IKEY01 \0"sv},
        {"OLDNAME\0"sv, "IKEYBRON", "IKEYBRON"},
        {"OLDNAME\0"sv, "X#DYPORE", "X#DYPORE"},
        {"OLDNAME\0"sv, "_IRING17", "_IRING17"},
        {"OLDNAME\0"sv, "!-AB", "!-AB   \0"sv},
        {"OLDNAME\0"sv, "IQUIVER01", "IQUIVER0"}, // cut to 8 before cleaning
        {"OLDNAME\0"sv, "IS-W1H012", "IS-W1H01"},
        {"OLDNAME\0"sv, "I SW 1", "ISW1   \0"sv},
        {"OLDNAME\0"sv, "A\\B/C:D*", "ABCD   \0"sv}, // what a file name cannot hold goes
        {"OLDNAME\0"sv, "E?F\"G<H>", "EFGH   \0"sv},
        {"OLDNAME\0"sv, "I|J\xE9K\x01", "IJK    \0"sv},
        {"OLDNAMEX", "", "OLDNAMEX"}, // no letter or digit: the old name stays
        {"OLDNAMEX", "   ", "OLDNAMEX"},
        {"OLDNAMEX", "#_-!", "OLDNAMEX"},
    };
    const std::int64_t slots[] = {0x3A, 0x44, 0x58, 0x76};
    TempDir dir;
    for (const std::int64_t at : slots) {
        for (const Case& c : cases) {
            SCOPED_TRACE("slot " + std::to_string(at) + ": " + std::string(c.box));
            // A two-handed sword writes all four names.
            const auto path = dir.write("NAME.ITM", patterned(20).raw(at, c.old).bytes());
            auto doc = loaded(path);
            IconSlot* slot = at == 0x3A   ? &doc.InvenPic
                             : at == 0x44 ? &doc.StorPic
                             : at == 0x58 ? &doc.RCPic
                                          : &doc.QuickSPic;
            *slot = toSlot(trimSpaces(c.box)); // what Save takes from the box
            ASSERT_EQ(saved(doc), WriteStatus::Saved);
            const auto after = readAll(path);
            const auto k = static_cast<std::size_t>(at);
            EXPECT_EQ(std::string(after.begin() + static_cast<std::ptrdiff_t>(k),
                                  after.begin() + static_cast<std::ptrdiff_t>(k + 8)),
                      c.written);
        }
    }
}

TEST(WriteItemFile, ANameCutByTheEndOfTheFile) {
    struct Case {
        std::size_t length;
        std::string_view box;
        std::string_view written; // the bytes from 0x3A to the end afterwards
        bool skipped;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {0x41, "IBOW01", "IBOW01 ", false},  // the zero would lie past the end: left out
        {0x41, "IKEYBRON", "OLDNAME", true}, // 8 characters need the whole field
        {0x3D, "IBOW01", "OLD", true},
        {0x42, "IBOW01", "IBOW01 \0"sv, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::string(c.box));
        const auto path =
            dir.write("CUT.ITM", ItemBuilder(0x110).raw(0x3A, "OLDNAMEX").resize(c.length).bytes());
        auto doc = loaded(path);
        doc.InvenPic = toSlot(c.box);
        test::markCategory(doc);
        const WriteResult saved = WriteItemFile(doc);
        ASSERT_EQ(saved.kind, WriteStatus::Saved);
        const std::vector<FieldId>& skipped = saved.value;
        const auto after = readAll(path);
        ASSERT_EQ(after.size(), c.length);
        EXPECT_EQ(std::string(after.begin() + 0x3A, after.end()), c.written);
        EXPECT_EQ(std::count(skipped.begin(), skipped.end(), FieldId::InvenPic), c.skipped ? 1 : 0);
    }
}

TEST(WriteItemFile, WritesOffset0x76AsTheCategoryReadsIt) {
    struct Case {
        int type;
        bool blocks;                      // effect blocks at 0x72 instead of an ability header
        std::vector<std::size_t> changes; // positions changed by the edit below
    };
    const Case cases[] = {
        {20, false, range(0x76, 7)}, // two-handed sword: the quick-slot name; the 8th byte is 0
        {7, true, range(0x76, 2)},   // helmet: the 16-bit armour class only
        {4, true, range(0x76, 2)},   // boots: the extra property
        {7, false, {}},              // a helmet with an ability header there: nothing
        {4, false, {}},              // boots likewise
        {5, false, {}},              // arrows: neither
        {34, true, {}},              // misc: neither
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("itemtype " + std::to_string(c.type) + (c.blocks ? ", blocks" : ""));
        const auto t = static_cast<std::uint8_t>(c.type);
        const auto original = (c.blocks ? blocksAt72(t) : patterned(t)).bytes();
        const auto path = dir.write("ITEM.ITM", original);
        auto doc = loaded(path);
        doc.QuickSPic = toSlot("ZZZZZZZ");
        doc.offset76 = 0x5A5A; // "ZZ", so each reading differs in its own bytes
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        EXPECT_EQ(changed(original, readAll(path)), c.changes);
    }
}

TEST(WriteItemFile, TypeFieldsOnlyForCategoriesThatCollectThemWhereTheFileHoldsThem) {
    // Every figure is edited; the type fields reach the file only where the category has
    // them (shields included), never for misc items or unknown categories, and only where the
    // file's layout holds them: the weapon figures in an ability header at 0x72, the armour
    // classes in effect blocks of code 0 at 0x72. The type bytes beside the dice never change.
    const auto common = range(0x34, 4) + range(0x42, 2) + range(0x4C, 4);
    const auto weapon = range(0x84, 4) + std::vector<std::size_t>{0x88, 0x8A, 0x8C, 0x8D};
    const auto armour = range(0xA6, 2) + range(0x106, 2);
    struct Case {
        int type;
        bool blocks;
        std::vector<std::size_t> changes;
        int unknowType; // what Save marks: -1 for the categories whose type fields it leaves
    };
    const Case cases[] = {
        {12, false, common + weapon, 0}, {19, false, common + weapon, 0},
        {2, false, common + weapon, 0},  {2, true, common + armour, 0},
        {19, true, common + armour, 0},  {34, false, common, -1},
        {34, true, common, -1},          {0, false, common, -1},
        {35, false, common, -1},         {255, true, common, -1},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("itemtype " + std::to_string(c.type) + (c.blocks ? ", blocks" : ""));
        const auto t = static_cast<std::uint8_t>(c.type);
        const auto original = (c.blocks ? blocksAt72(t) : patterned(t)).bytes();
        const auto path = dir.write("ITEM.ITM", original);
        auto doc = loaded(path);
        doc.Cost ^= 0x7F7F7F7F;
        doc.Weight ^= 0x7F7F7F7F;
        doc.LoreNeeded ^= 0x7F7F;
        doc.Dice ^= 0xFF;
        doc.dicesides ^= 0xFF;
        for (std::int16_t* f :
             {&doc.Damage, &doc.Speed, &doc.Thaco, &doc.sheildAc, &doc.armorclass})
            *f = static_cast<std::int16_t>(~*f);
        ASSERT_EQ(saved(doc), WriteStatus::Saved);
        EXPECT_EQ(changed(original, readAll(path)), c.changes);
        EXPECT_EQ(doc.UnknowType, c.unknowType);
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

TEST(WriteItemFile, NeverWritesPastTheEndOfTheFileAndSaysWhatWasLeftOut) {
    using enum FieldId;
    struct Case {
        std::size_t length;
        std::vector<FieldId> skipped; // in the order Save writes
    };
    const Case cases[] = {
        {0, {InvenPic, Flags, Weight, Cost, LoreNeeded}},
        {0x37, {InvenPic, Weight, Cost, LoreNeeded}}, // the value is cut after 3 of its 4 bytes
        {0x38, {InvenPic, Weight, LoreNeeded}},
        {0x72, {Dice, DiceSides, Damage, Speed, Thaco}},
        {0x85, {Dice, DiceSides, Damage, Speed, Thaco}},
        {0x8B, {Damage}}, // the dice are one byte each now, and fit
        {0x107, {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        auto bytes = patterned(19).bytes();
        bytes.resize(c.length);
        const auto path = dir.write("CUT.ITM", bytes);
        auto doc = loaded(path);

        doc.InvenPic = toSlot("NEWNAME");
        doc.Cost = doc.Weight = 0x01010101;
        doc.Dice = 0x01;
        doc.Speed = doc.Damage = 0x0101;
        test::markCategory(doc);
        const WriteResult saved = WriteItemFile(doc);
        ASSERT_EQ(saved.kind, c.length >= 8 ? WriteStatus::Saved : WriteStatus::NotItemV1);
        const std::vector<FieldId>& skipped = saved.value;
        EXPECT_EQ(skipped, c.length >= 8 ? c.skipped : std::vector<FieldId>{});
        const auto after = readAll(path);
        ASSERT_EQ(after.size(), c.length);
        // Whole fields inside the file are written; a field cut by the end is skipped whole.
        for (std::size_t k = 0; k < after.size(); ++k) {
            const bool edited = (k >= 0x34 && k < 0x38 && c.length >= 0x38) ||
                                (k >= 0x4C && k < 0x50) || k == 0x8A || k == 0x8C || k == 0x8D ||
                                k == 0x84 || k == 0x85 || (k >= 0x3A && k < 0x41);
            if (!edited) {
                EXPECT_EQ(after[k], bytes[k]) << "byte " << k;
            }
        }
    }
}

TEST(WriteItemFile, WritesOnlyTheItemLayoutItKnows) {
    // Other item layouts hold other fields at the same positions, and other files nothing of
    // an item: they load, but nothing is ever written into them.
    struct Case {
        std::string_view signature;
        ItemFormat format;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"ITM V1.1", ItemFormat::V11},        {"ITM V2.0", ItemFormat::V20},
        {"ITM V1 \0"sv, ItemFormat::NotItem}, {"itm v1  ", ItemFormat::NotItem},
        {"SPL V1  ", ItemFormat::NotItem},    {"\0\0\0\0\0\0\0\0"sv, ItemFormat::NotItem},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signature));
        const auto original = patterned(19).raw(0, c.signature).bytes();
        const auto path = dir.write("OTHER.ITM", original);
        auto doc = loaded(path);
        EXPECT_EQ(doc.Format, c.format);
        doc.Cost = 1;
        test::FaultyFiles files;
        EXPECT_EQ(saved(doc, files), WriteStatus::NotItemV1);
        EXPECT_EQ(files.writes, 0);
        EXPECT_EQ(files.closes, 1);
        EXPECT_EQ(readAll(path), original);
    }
    // A file shorter than the signature.
    const auto path = dir.write("SHORT.ITM", std::vector<std::uint8_t>{'I', 'T', 'M', ' ', 'V'});
    auto doc = loaded(path);
    EXPECT_EQ(doc.Format, ItemFormat::NotItem);
    EXPECT_EQ(saved(doc), WriteStatus::NotItemV1);
    EXPECT_EQ(readAll(path).size(), 5U);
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

TEST(WriteItemFile, AFileChangedInPlaceSinceTheLoadIsNotWritten) {
    // Another program changed bytes of the file without changing its length (a field, its
    // effects moved): nothing is written. Written again with the same bytes, it is saved.
    TempDir dir;
    const auto original = patterned(19).bytes();
    auto otherPrice = original;
    otherPrice[0x34] ^= 0xFF;
    auto otherLastByte = original;
    otherLastByte.back() ^= 0x01;
    const struct {
        const char* name;
        std::vector<std::uint8_t> now;
        WriteStatus status;
    } cases[] = {
        {"another price", otherPrice, WriteStatus::Changed},
        {"another last byte", otherLastByte, WriteStatus::Changed},
        {"the same bytes", original, WriteStatus::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.write("CHANGED.ITM", original);
        auto doc = loaded(path);
        test::writeAll(path, c.now);
        doc.LoreNeeded = 7;
        EXPECT_EQ(saved(doc), c.status);
        if (c.status == WriteStatus::Saved) {
            EXPECT_EQ(readAll(path)[0x42], 7);
        } else {
            EXPECT_EQ(readAll(path), c.now);
        }
    }
    EXPECT_EQ(whyNotWritten(WriteStatus::Changed),
              "the file was changed by another program since it was read; nothing was written");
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

    // The failed writes above left the file partly written: it is the file as loaded again.
    test::writeAll(path, original);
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
