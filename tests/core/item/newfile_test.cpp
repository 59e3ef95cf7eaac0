// A new file is written whole or not at all, and never over a file of its name.

#include "item/newfile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace varnholt {
namespace {

/// The names in a folder.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(NewFile, IsWrittenWholeAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const std::vector<std::uint8_t> bytes{'I', 'T', 'M', 0, 0xFF};
    const NewFileResult written = writeNewFile(dir.path() / "NEW.ITM", bytes);
    EXPECT_EQ(written.kind, NewFileStatus::Written) << written.error;
    EXPECT_EQ(test::readAll(dir.path() / "NEW.ITM"), bytes);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"NEW.ITM"});
}

TEST(NewFile, NeverReplacesAFileAndFailsCleanly) {
    test::TempDir dir;
    test::writeAll(dir.path() / "OLD.ITM", {1, 2, 3});
    const NewFileResult exists = writeNewFile(dir.path() / "OLD.ITM", std::vector<std::uint8_t>{9});
    EXPECT_EQ(exists.kind, NewFileStatus::Exists);
    EXPECT_EQ(exists.error, "the file exists already; it is not overwritten");
    EXPECT_EQ(test::readAll(dir.path() / "OLD.ITM"), (std::vector<std::uint8_t>{1, 2, 3}));

    // A folder that is not there: nothing is made anywhere.
    const NewFileResult failed =
        writeNewFile(dir.path() / "missing" / "NEW.ITM", std::vector<std::uint8_t>{9});
    EXPECT_EQ(failed.kind, NewFileStatus::Failed);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"OLD.ITM"});
}

} // namespace
} // namespace varnholt
