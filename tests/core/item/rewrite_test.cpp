// An item whose shape changed is written whole or not at all, checked before it takes the
// item's name, with a backup of what it replaces.

#include "item/itemshape.h"
#include "item/rewrite.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace varnholt::item {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Reshaped {
    Bytes loaded = test::ItemBuilder::twoAbilitiesThreeEffects().bytes();
    ItemShape shape;
    Reshaped() {
        shape = readShape(loaded).value;
        insertEffect(shape, EffectOwner{}, 2, blankEffect(EffectOwner{}));
    }
};

TEST(StructuralSave, WritesTheNewShapeWholeWithABackupOfTheOld) {
    test::TempDir dir;
    const Reshaped item;
    const auto file = dir.path() / "items" / "SW1H01.ITM";
    std::filesystem::create_directories(file.parent_path());
    test::writeAll(file, item.loaded);
    const BackupPlace backups{dir.path() / "backups", 20};

    const ShapeSaveResult saved = saveShape(file, item.loaded, item.shape, backups, true);
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(test::readAll(file), writeShape(item.shape));
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"SW1H01.ITM"});

    // The backup holds the loaded bytes, in the item's own folder of backups, and is listed.
    ASSERT_FALSE(saved.value.backup.empty());
    EXPECT_EQ(test::readAll(saved.value.backup), item.loaded);
    const std::string folder = saved.value.backup.parent_path().filename().string();
    EXPECT_EQ(folder.substr(0, 11), "SW1H01.ITM-");
    EXPECT_EQ(folder.size(), 19u);
    const auto listed = listBackups(backups.root, file);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].file, saved.value.backup);
    EXPECT_EQ(listed[0].size, 370);
    EXPECT_EQ(listed[0].when.size(), 19u); // "2026-12-17 22:40:05"
    std::ifstream origin(saved.value.backup.parent_path() / "origin.txt");
    std::string line;
    std::getline(origin, line);
    EXPECT_EQ(std::filesystem::path(line), std::filesystem::weakly_canonical(file));

    // Restoring puts the loaded bytes back, after a backup of the reshaped file.
    const ShapeSaveResult restored = restoreBackup(file, listed[0].file, backups);
    ASSERT_TRUE(restored.ok()) << restored.error;
    EXPECT_EQ(test::readAll(file), item.loaded);
    EXPECT_EQ(listBackups(backups.root, file).size(), 2u);
    EXPECT_EQ(test::readAll(listBackups(backups.root, file).front().file), writeShape(item.shape));
}

TEST(StructuralSave, OnlyTheNewestBackupsAreKept) {
    test::TempDir dir;
    const auto file = dir.path() / "A.ITM";
    const BackupPlace backups{dir.path() / "backups", 3};
    std::vector<std::filesystem::path> made;
    for (std::uint8_t k = 0; k < 5; ++k) {
        const auto backup = makeBackup(backups, file, Bytes{k});
        ASSERT_TRUE(backup.ok()) << backup.error;
        made.push_back(backup.value);
    }
    const auto listed = listBackups(backups.root, file);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(test::readAll(listed[0].file), Bytes{4});
    EXPECT_EQ(test::readAll(listed[2].file), Bytes{2});
    EXPECT_FALSE(std::filesystem::exists(made[0]));
    // Backups of another item with the same name in another folder are its own.
    EXPECT_TRUE(listBackups(backups.root, dir.path() / "other" / "A.ITM").empty());
}

// Every failure between the first byte written and the rename leaves the item as it was, and
// no temporary file behind.
TEST(StructuralSave, AnyFailureLeavesTheItemWhole) {
    const Reshaped item;
    struct Case {
        const char* what;
        ReplaceFaults faults;
        std::function<void(const std::filesystem::path&)> before;
        std::string error;
    };
    const std::vector<Case> cases{
        {"disk full",
         {{}, 100, false},
         {},
         "writing failed (No space left on device); the file is as it was"},
        {"rename fails",
         {{}, -1, true},
         {},
         "the new file could not take the item's name (renaming failed); the file is as it was"},
        {"the disk gives back other bytes",
         {[](const std::filesystem::path& temporary) {
              std::fstream f(temporary, std::ios::in | std::ios::out | std::ios::binary);
              f.seekp(0x70);
              f.put(5);
          },
          -1, false},
         {},
         "the new file does not read back as written; the file is as it was"},
        {"changed by another program",
         {},
         [](const std::filesystem::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::app).put('x');
         },
         "the file changed since it was read (another program wrote it); nothing was written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto file = dir.path() / "SW1H01.ITM";
        test::writeAll(file, item.loaded);
        if (c.before)
            c.before(file);
        const Bytes before = test::readAll(file);
        const ShapeSaveResult saved = saveShape(file, item.loaded, item.shape, {}, true, c.faults);
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.error, c.error);
        EXPECT_EQ(test::readAll(file), before);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"SW1H01.ITM"});
    }
}

TEST(StructuralSave, AShapeThatFailsItsCheckIsNotWritten) {
    test::TempDir dir;
    const Reshaped item;
    const auto file = dir.path() / "SW1H01.ITM";
    test::writeAll(file, item.loaded);
    // The check is made against a shape other than the one written.
    ItemShape other = item.shape;
    other.abilities[1].header[0x16] = 6;
    const ReplaceResult replaced = replaceFile(
        file, item.loaded, writeShape(item.shape),
        [&other](std::span<const std::uint8_t> back) { return checkShape(back, other); });
    EXPECT_FALSE(replaced.ok());
    EXPECT_EQ(replaced.value.failedChecks,
              std::vector<std::string>{"ability[2].DiceSides is 0 where 6 was written"});
    EXPECT_EQ(replaced.error, "the new file failed its check (ability[2].DiceSides is 0 where 6 "
                              "was written); the file is as it was");
    EXPECT_EQ(test::readAll(file), item.loaded);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"SW1H01.ITM"});
}

TEST(StructuralSave, NoBackupNoSave) {
    test::TempDir dir;
    const Reshaped item;
    const auto file = dir.path() / "SW1H01.ITM";
    test::writeAll(file, item.loaded);
    test::writeAll(dir.path() / "notafolder", {1});
    const ShapeSaveResult saved =
        saveShape(file, item.loaded, item.shape, {dir.path() / "notafolder" / "b", 20}, true);
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.error.find("; nothing was saved"), std::string::npos) << saved.error;
    EXPECT_EQ(test::readAll(file), item.loaded);
}

#ifndef _WIN32
// The process killed after the new bytes are on the disk and before the rename: the item is
// whole, as it was; the next save still works.
TEST(StructuralSave, AProcessKilledBeforeTheRenameLeavesTheItemWhole) {
    test::TempDir dir;
    const Reshaped item;
    const auto file = dir.path() / "SW1H01.ITM";
    test::writeAll(file, item.loaded);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ReplaceFaults faults;
        faults.written = [](const std::filesystem::path&) {
            ::raise(SIGKILL);
        };
        saveShape(file, item.loaded, item.shape, {}, false, faults);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(test::readAll(file), item.loaded);

    const ShapeSaveResult saved = saveShape(file, item.loaded, item.shape, {}, false);
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(test::readAll(file), writeShape(item.shape));
}

TEST(StructuralSave, ALinkStaysALinkAndTheFileKeepsItsPermissions) {
    test::TempDir dir;
    const Reshaped item;
    const auto file = dir.path() / "real.itm";
    test::writeAll(file, item.loaded);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    const auto link = dir.path() / "SW1H01.ITM";
    std::filesystem::create_symlink(file, link);
    const ShapeSaveResult saved = saveShape(link, item.loaded, item.shape, {}, false);
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::readAll(file), writeShape(item.shape));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}
#endif

} // namespace
} // namespace varnholt::item
