// Batches over a game's items: planned whole, refused whole, written with one backup set, undone
// on a failure, and put back by their id.

#include "base/nocasepath.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gameitems/itembatch.h"
#include "gameitems/itemindex.h"
#include "item/itemshape.h"

#include "gamefolderwriter.h"
#include "support/faultyfiles.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace varnholt::game {
namespace {

using test::readAll;
using test::writeAll;

// Runs batch edits against a small game on disk and checks the files afterwards byte for byte. A
// query picks items from the index, planBatch works out each item's change without writing,
// applyBatch writes the changes and keeps the old bytes under an id in the backups folder, and
// restoreBatch puts them back by that id. A plan speaks for the files as they were when it was
// made, so a file changed since then stops the batch. Expected files are built with priced, which
// sets the price at 0x34 of a built item.
std::vector<std::uint8_t> priced(test::ItemBuilder builder, std::int32_t price) {
    return builder.i32(0x34, price).bytes();
}

/// A game with two items in override (a ring of four equipped effects, price 100; a sword of
/// one ability, price 250) and an axe only in its archive (price 300).
class ItemBatch : public ::testing::Test {
protected:
    ItemBatch() {
        fixtures::GameFolderLayout layout;
        layout.archives = {{"data\\Items.bif",
                            "data/Items.bif",
                            fixtures::BiffForm::Plain,
                            0x0001,
                            {{"AXE01", restype::Itm, axe}}}};
        layout.files = {{"override/RING01.itm", ring}, {"override/SWORD01.itm", sword}};
        fixtures::writeGameFolder(dir.path(), layout);
        auto opened = GameData::open(dir.path(), "en_US", {});
        EXPECT_TRUE(opened.ok()) << opened.error;
        game = opened.value;
        index = ItemIndex::build(*game);
    }

    // The default query matches all three items, priced 100, 250 and 300. The tests index the plan
    // in its order: axe, ring, sword.
    BatchPlan plan(BatchEdit edit, const std::string& where = "Price>50") {
        const auto query = item::ItemQuery::parse(where);
        EXPECT_TRUE(query.ok()) << query.error;
        const auto found = index.matching(query.value, *game);
        return planBatch(*game, itemNames(index, found), std::move(edit));
    }

    std::filesystem::path file(const std::string& name) const {
        return dir.path() / "override" / name;
    }

    const std::vector<std::uint8_t> ring = priced(test::ItemBuilder::fourEquippedEffects(), 100);
    const std::vector<std::uint8_t> sword = priced(test::sword(2), 250);
    const std::vector<std::uint8_t> axe = priced(test::ItemBuilder::withLayout(0, 0), 300);
    // Members are destroyed in reverse order, so the fixture lets go of the game before the folder
    // it was opened on goes.
    test::TempDir dir;
    test::TempDir backups;
    std::shared_ptr<GameData> game;
    ItemIndex index;
};

TEST_F(ItemBatch, SetsAFieldInEveryItemAndPutsThemAllBack) {
    const BatchPlan planned = plan(setFieldsEdit({{"Price", "250"}}));
    ASSERT_EQ(planned.items.size(), 3u);
    EXPECT_EQ(planned.items[0].name, "AXE01");
    EXPECT_TRUE(planned.items[0].fromArchive);
    EXPECT_EQ(batchChanges(planned.items[0], GameKind::Unknown),
              std::vector<std::string>{"Price: 300 -> 250"});
    EXPECT_EQ(batchChanges(planned.items[1], GameKind::Unknown),
              std::vector<std::string>{"Price: 100 -> 250"});
    // The sword costs 250 already: it is left as it is.
    EXPECT_TRUE(planned.items[2].unchanged());

    const BatchResult done = applyBatch(*game, planned, backups.path(), "set Price=250");
    ASSERT_TRUE(done.ok()) << done.error;
    // The axe and the ring are written, and the axe is also the one copied out of the archive. The
    // sword already has the price and counts in neither.
    EXPECT_EQ(done.value.written, 2u);
    EXPECT_EQ(done.value.copied, 1u);
    EXPECT_EQ(readAll(file("RING01.itm")), priced(test::ItemBuilder::fourEquippedEffects(), 250));
    // An existing override file keeps its own spelling, RING01.itm, while the new copy is written
    // as AXE01.ITM. The difference matters on file systems that tell cases apart.
    EXPECT_EQ(readAll(file("AXE01.ITM")), priced(test::ItemBuilder::withLayout(0, 0), 250));
    EXPECT_EQ(readAll(file("SWORD01.itm")), sword);
    // The game takes the copy from override from now on.
    EXPECT_TRUE(game->resources().find("AXE01", restype::Itm)->inOverride());

    const auto listed = listBatches(backups.path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, done.value.id);
    EXPECT_EQ(listed[0].command, "set Price=250");
    EXPECT_EQ(listed[0].files.size(), 2u);
    EXPECT_FALSE(listed[0].restored);

    const auto restored = restoreBatch(backups.path(), done.value.id);
    ASSERT_TRUE(restored.ok()) << restored.error;
    EXPECT_EQ(restored.value.restored, 2u);
    EXPECT_EQ(readAll(file("RING01.itm")), ring);
    // The axe had no override file before the batch, so putting it back means deleting the copy.
    EXPECT_FALSE(std::filesystem::exists(file("AXE01.ITM")));
    EXPECT_TRUE(listBatches(backups.path())[0].restored);
    // Once put back, a batch is not put back again.
    EXPECT_EQ(restoreBatch(backups.path(), done.value.id).error, "the batch was put back already");
}

TEST_F(ItemBatch, WritesNothingWhenAnyItemRefusesTheEdit) {
    // Only the sword has an ability.
    const BatchPlan planned = plan(setFieldsEdit({{"ability[1].DiceSides", "8"}}));
    EXPECT_EQ(planned.refusedCount(), 2u);
    EXPECT_FALSE(planned.items[2].refused());
    const BatchResult done = applyBatch(*game, planned, backups.path());
    EXPECT_EQ(done.error, "2 items refuse the edit; nothing was written");
    EXPECT_EQ(readAll(file("SWORD01.itm")), sword);
    EXPECT_FALSE(std::filesystem::exists(file("AXE01.ITM")));
    // A refused batch leaves no backup set behind either.
    EXPECT_TRUE(listBatches(backups.path()).empty());
}

TEST_F(ItemBatch, StopsAtAnItemChangedSincePlannedAndPutsBackWhatItWrote) {
    // 999 differs from all three prices, so the axe and the ring are written before the sword's
    // turn comes and have to be undone.
    const BatchPlan planned = plan(setFieldsEdit({{"Price", "999"}}));
    // Another program saves the last item after the batch read it.
    const std::vector<std::uint8_t> theirs = priced(test::sword(2), 1);
    writeAll(file("SWORD01.itm"), theirs);

    const BatchResult done = applyBatch(*game, planned, backups.path());
    ASSERT_FALSE(done.ok());
    EXPECT_TRUE(done.error.starts_with("SWORD01.ITM: ")) << done.error;
    EXPECT_TRUE(
        done.error.ends_with("; the batch stopped and every item it wrote was put back as it was"))
        << done.error;
    EXPECT_TRUE(done.value.notUndone.empty());
    EXPECT_EQ(readAll(file("RING01.itm")), ring);
    EXPECT_FALSE(std::filesystem::exists(file("AXE01.ITM")));
    // The undo covers only what the batch wrote, so the other program's save stays.
    EXPECT_EQ(readAll(file("SWORD01.itm")), theirs);
    EXPECT_TRUE(listBatches(backups.path())[0].restored);
}

TEST_F(ItemBatch, PutsBackAnItemLeftPartlyWrittenByAFailedWrite) {
    const BatchPlan planned = plan(setFieldsEdit({{"Price", "999"}, {"Weight", "7"}}));
    // The axe's two fields are written, then the ring's price; its weight's write fails.
    test::FaultyFiles files;
    // Writes are counted across items: 1 and 2 are the axe's price and weight, 3 and 4 the ring's.
    // Another number of fields or items would move the failure elsewhere.
    files.failWrite = 4;
    const BatchResult done = applyBatch(*game, planned, backups.path(), {}, files);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(files.writes, 4);
    EXPECT_TRUE(done.error.starts_with("RING01.ITM: ")) << done.error;
    EXPECT_TRUE(done.value.notUndone.empty()) << done.value.notUndone.front();
    // The ring already held the new price when its weight failed, so the undo must cover the item
    // in hand as well as the finished ones.
    EXPECT_EQ(readAll(file("RING01.itm")), ring);
    EXPECT_FALSE(std::filesystem::exists(file("AXE01.ITM")));
    EXPECT_EQ(readAll(file("SWORD01.itm")), sword);
}

TEST_F(ItemBatch, RestoresNothingWhenAFileWasChangedSince) {
    const BatchResult done =
        applyBatch(*game, plan(setFieldsEdit({{"Price", "999"}})), backups.path());
    ASSERT_TRUE(done.ok()) << done.error;
    writeAll(file("RING01.itm"), priced(test::ItemBuilder::fourEquippedEffects(), 5));

    // The files are compared before the first is put back: only the ring was changed, and yet the
    // sword and the axe stay as the batch left them.
    const auto restored = restoreBatch(backups.path(), done.value.id);
    EXPECT_EQ(restored.error, utf8Path(file("RING01.itm")) +
                                  " was changed since the batch wrote it; nothing was restored");
    EXPECT_EQ(readAll(file("SWORD01.itm")), priced(test::sword(2), 999));
    EXPECT_TRUE(std::filesystem::exists(file("AXE01.ITM")));
    EXPECT_FALSE(listBatches(backups.path())[0].restored);
}

TEST_F(ItemBatch, AddsAnEffectToEveryItemWrittenWholeAndPutsTheFilesBack) {
    const BatchPlan planned =
        plan(addEffectEdit(item::EffectOwner::equippedEffects(), std::nullopt, {"Opcode=12"}));
    ASSERT_EQ(planned.changingCount(), 3u);
    const BatchResult done = applyBatch(*game, planned, backups.path());
    ASSERT_TRUE(done.ok()) << done.error;
    const auto shape = item::readShape(readAll(file("RING01.itm")));
    ASSERT_TRUE(shape.ok()) << shape.error;
    // No position was given, so the new effect goes after the four that were there: it is the
    // fifth, at index 4, and its first value is the opcode.
    ASSERT_EQ(shape.value.equipped.size(), 5u);
    EXPECT_EQ(shape.value.equipped[4][0], 12);

    ASSERT_TRUE(restoreBatch(backups.path(), done.value.id).ok());
    EXPECT_EQ(readAll(file("RING01.itm")), ring);
    EXPECT_EQ(readAll(file("SWORD01.itm")), sword);
    EXPECT_FALSE(std::filesystem::exists(file("AXE01.ITM")));
}

TEST_F(ItemBatch, RecordsWholePathsSoThatItIsRestoredFromAnyFolder) {
    // The game named by a path relative to the folder the batch runs in.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path().parent_path());
    auto relative = GameData::open(dir.path().filename(), "en_US", {});
    ASSERT_TRUE(relative.ok()) << relative.error;
    const std::vector<std::string> names{"RING01"};
    const BatchResult done = applyBatch(
        *relative.value, planBatch(*relative.value, names, setFieldsEdit({{"Price", "7"}})),
        backups.path());
    // The working folder belongs to the whole process. It is set back before the restore, which
    // then shows that the recorded path does not lean on the folder the batch ran in.
    std::filesystem::current_path(before);
    ASSERT_TRUE(done.ok()) << done.error;

    EXPECT_EQ(listBatches(backups.path())[0].files,
              std::vector<std::string>{utf8Path(file("RING01.itm"))});
    ASSERT_TRUE(restoreBatch(backups.path(), done.value.id).ok());
    EXPECT_EQ(readAll(file("RING01.itm")), ring);
}

TEST_F(ItemBatch, RestoresNothingFromARecordOfANumberPastTheLargest) {
    const std::vector<std::string> names{"RING01", "SWORD01"};
    const BatchResult done =
        applyBatch(*game, planBatch(*game, names, setFieldsEdit({{"Price", "7"}})), backups.path());
    ASSERT_TRUE(done.ok()) << done.error;
    // The ring's bytes are kept first, at offset 0: 2^64 + 1 in its place is no offset at all.
    const std::filesystem::path record = done.value.folder / "batch.txt";
    const std::vector<std::uint8_t> bytes = readAll(record);
    std::string text(bytes.begin(), bytes.end());
    // Its line: item, changed, the name, the file, the offset, ...
    std::size_t offset = text.find("item\tchanged\tRING01\t");
    ASSERT_NE(offset, std::string::npos) << text;
    // Each round moves past one tab: from item to changed, to the name, to the file, to the
    // offset.
    for (int field = 0; field < 4; ++field)
        offset = text.find('\t', offset) + 1;
    ASSERT_EQ(text.substr(offset, 2), "0\t") << text;
    // Wrapped to 64 bits this number would be 1, which looks like a good offset, so the reader has
    // to notice the overflow itself.
    text.replace(offset, 1, "18446744073709551617");
    writeAll(record, std::vector<std::uint8_t>(text.begin(), text.end()));

    const auto restored = restoreBatch(backups.path(), done.value.id);
    // One unreadable line refuses the whole record, so the sword keeps its new price too although
    // its own line is intact.
    EXPECT_EQ(restored.error, utf8Path(record) + ": line 6 cannot be read");
    EXPECT_EQ(readAll(file("RING01.itm")), priced(test::ItemBuilder::fourEquippedEffects(), 7));
    EXPECT_EQ(readAll(file("SWORD01.itm")), priced(test::sword(2), 7));
}

TEST_F(ItemBatch, RefusesAnIdThatIsNoBatch) {
    // The first and the last are paths and not the name of one folder in backups; the middle one
    // names a batch that was not made here.
    for (const char* id : {"..", "20270101-000000-000", "a/b"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(restoreBatch(backups.path(), id).ok());
    }
}

} // namespace
} // namespace varnholt::game
