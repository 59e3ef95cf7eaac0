#include "item/fieldvalues.h"
#include "item/inplace.h"
#include "item/itemlayout.h"
#include "support/itembuilder.h"
#include "support/memoryfiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnholt::item {
namespace {

using test::ItemBuilder;

std::vector<std::uint8_t> fourEffects() { return ItemBuilder::fourEquippedEffects().bytes(); }

TEST(WriteInPlace, WritesOnlyIntoTheFileAsItWasRead) {
    // Effect 4's duration edited to 99 while another program changed the file in the ways a
    // save must notice, or rewrote it with the same bytes, which it may save over.
    const Edit duration{"effect[4].Duration", 114 + 3 * 48 + 0x0E, {99, 0, 0, 0}};
    auto samePriceOtherByte = fourEffects();
    samePriceOtherByte.back() ^= 0x01;
    auto longer = fourEffects();
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> now;
        InPlaceStatus status;
    };
    const Case cases[] = {
        {"effect moved and price set", test::movedByAnotherProgram(), InPlaceStatus::Changed},
        {"the last byte changed", samePriceOtherByte, InPlaceStatus::Changed},
        {"a byte added", longer, InPlaceStatus::Changed},
        {"the same bytes written again", fourEffects(), InPlaceStatus::Saved},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.write("SW1H01.ITM", fourEffects());
        const auto expected = fourEffects();
        // Another program writes the file anew (a new file put in its place).
        std::filesystem::remove(path);
        dir.write("SW1H01.ITM", c.now);

        const InPlaceResult result = writeInPlace(path, expected, std::span(&duration, 1));
        EXPECT_EQ(result.kind, c.status) << result.error;
        auto after = c.now;
        if (c.status == InPlaceStatus::Saved) {
            after[114 + 3 * 48 + 0x0E] = 99;
            EXPECT_EQ(result.error, "");
        } else {
            EXPECT_EQ(result.error, "the file was changed by another program since it was "
                                    "read; nothing was written");
        }
        EXPECT_EQ(test::readAll(path), after);
    }
}

TEST(WriteInPlace, AFileRemovedOrRenamedIsNotCreatedAgain) {
    test::TempDir dir;
    const auto path = dir.write("SW1H01.ITM", fourEffects());
    std::filesystem::rename(path, dir.path() / "SW1H02.ITM");
    const Edit price{"Price", 0x34, {1, 0, 0, 0}};
    const InPlaceResult result = writeInPlace(path, fourEffects(), std::span(&price, 1));
    EXPECT_EQ(result.kind, InPlaceStatus::NotOpened);
    EXPECT_EQ(result.error,
              "the file cannot be opened for writing (no such file); nothing was written");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(test::readAll(dir.path() / "SW1H02.ITM"), fourEffects());
}

/// Files that another program changes at the moment the save opens one: what it writes then
/// lands before the comparison, through the same handle.
class ChangedOnOpening final : public FileAccess {
public:
    std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) override {
        return files.openForReading(path);
    }
    std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path& path) override {
        auto file = files.openForUpdate(path);
        if (file)
            file->write(0x34, std::vector<std::uint8_t>{0xE7, 0x03});
        return file;
    }
    test::MemoryFiles files;
};

TEST(WriteInPlace, AChangeBetweenOpeningAndWritingIsSeen) {
    ChangedOnOpening files;
    files.files.put("SW.ITM", fourEffects());
    const Edit duration{"effect[1].Duration", 114 + 0x0E, {99, 0, 0, 0}};
    EXPECT_EQ(writeInPlace("SW.ITM", fourEffects(), std::span(&duration, 1), files).kind,
              InPlaceStatus::Changed);
    auto expected = fourEffects();
    expected[0x34] = 0xE7;
    expected[0x35] = 0x03;
    EXPECT_EQ(*files.files.find("SW.ITM"), expected);
}

TEST(WriteInPlace, TheViewsEditsOfAMovedEffectAreRefused) {
    // The whole item's edit of effect 4, made against the file as read, is refused once effect
    // 4 sits elsewhere: it would land on the effect now in its place.
    test::MemoryFiles files;
    files.put("SW.ITM", fourEffects());
    const auto read = fourEffects();
    const auto edit = makeEdit(read, locateStructures(read), "effect[4].Duration", "600");
    ASSERT_TRUE(edit.ok()) << edit.error;
    files.put("SW.ITM", test::movedByAnotherProgram());
    const EditResult result = writeEdits("SW.ITM", read, std::span(&edit.value, 1), files);
    EXPECT_EQ(result.kind, EditStatus::Changed);
    EXPECT_EQ(*files.find("SW.ITM"), test::movedByAnotherProgram());
}

TEST(CompareWithFile, TellsSameChangedAndMissing) {
    test::TempDir dir;
    const auto path = dir.write("SW1H01.ITM", fourEffects());
    EXPECT_EQ(compareWithFile(path, fourEffects()), FileOnDisk::Same);
    test::writeAll(path, test::movedByAnotherProgram());
    EXPECT_EQ(compareWithFile(path, fourEffects()), FileOnDisk::Changed);
    std::filesystem::remove(path);
    EXPECT_EQ(compareWithFile(path, fourEffects()), FileOnDisk::Missing);
}

} // namespace
} // namespace varnholt::item
