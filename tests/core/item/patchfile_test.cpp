// The patch of an item as a file: the name it copies the item by, the file name offered, and
// the file written whole or not at all, never over an item.

#include "item/patchfile.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::item {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The text becomes bytes without a terminator, so a file can be compared with it byte for byte.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The order of a directory_iterator is unspecified; sorting lets a test compare the whole list.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PatchFile, NamesTheItemAsTheGameFindsItAndOffersActionCode) {
    struct Case {
        const char* file;
        const char* item;
        const char* patch;
    };
    // The folder goes, the letters become capitals, and only the last extension is replaced:
    // mod/Ring_2.Itm gives RING_2.ITM. patchFileName then takes that item name, not the path, and
    // swaps .ITM for .tpa.
    const Case cases[] = {
        {"override/vhaxe01.itm", "VHAXE01.ITM", "VHAXE01.tpa"},
        {"SW1H01.ITM", "SW1H01.ITM", "SW1H01.tpa"},
        {"mod/Ring_2.Itm", "RING_2.ITM", "RING_2.tpa"},
        {"no-extension", "NO-EXTENSION.ITM", "NO-EXTENSION.tpa"},
        {"two.dots.itm", "TWO.DOTS.ITM", "TWO.DOTS.tpa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(patchItemName(c.file), c.item) << c.file;
        EXPECT_EQ(patchFileName(c.item), c.patch) << c.file;
    }
}

TEST(PatchFile, SaysNothingOnlyWithoutLinesAndNotes) {
    EXPECT_TRUE(nothingToPatch({}));
    EXPECT_FALSE(nothingToPatch({"WRITE_LONG 0x34 250 // Price 100 -> 250\n", {}}));
    // Notes alone count as something to tell, although no line would be written.
    EXPECT_FALSE(nothingToPatch({"", {"an effect no set of fields singles out"}}));
}

TEST(PatchFile, IsWrittenNewOrInPlaceOfAnotherPatchWhole) {
    test::TempDir dir;
    const auto file = dir.path() / "VHAXE01.tpa";
    const std::string first = "COPY_EXISTING ~VHAXE01.ITM~ ~override~\n  WRITE_LONG 0x34 250\n";
    EXPECT_TRUE(writePatchFile(file, first, false).ok());
    // The bytes must be exactly those of the text, so a line break stays a single \n on every
    // platform.
    EXPECT_EQ(test::readAll(file), bytesOf(first));

    // Not asked to replace it, the file stays as it is.
    const auto refused = writePatchFile(file, "something else\n", false);
    EXPECT_EQ(refused.error, "the file exists already; it is not overwritten");
    EXPECT_EQ(test::readAll(file), bytesOf(first));

    const std::string second = "COPY_EXISTING ~VHAXE01.ITM~ ~override~\n  WRITE_LONG 0x34 9\n";
    EXPECT_TRUE(writePatchFile(file, second, true).ok());
    EXPECT_EQ(test::readAll(file), bytesOf(second));
    // The folder's listing would also show a temporary file left behind by the replacement.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"VHAXE01.tpa"});

    // A folder that is not there: nothing is made.
    EXPECT_FALSE(writePatchFile(dir.path() / "missing" / "X.tpa", second, true).ok());
    // Permission to replace does not make a missing folder.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"VHAXE01.tpa"});
}

TEST(PatchFile, NeverReplacesAnItem) {
    test::TempDir dir;
    for (const char* signature : {"ITM V1  ", "ITM V1.1", "ITM V2.0"}) {
        // The file is 0x72 bytes long under each signature, shorter than the 0x9A byte header of
        // V1.1, so an item must be recognised without its full header.
        const Bytes item = test::ItemBuilder(0x72).raw(0, signature).bytes();
        test::writeAll(dir.path() / "VHAXE01.ITM", item);
        // Replacing is allowed here, and the item must still be refused and keep its bytes.
        const auto written = writePatchFile(dir.path() / "VHAXE01.ITM", "COPY_EXISTING\n", true);
        EXPECT_EQ(written.error,
                  "it is an item file, which a patch never replaces; nothing was written")
            << signature;
        EXPECT_EQ(test::readAll(dir.path() / "VHAXE01.ITM"), item) << signature;
    }
    // Any other file is replaced when asked.
    test::writeAll(dir.path() / "NOTES.TXT", bytesOf("ITM notes"));
    // This text begins with "ITM " too, so those four characters alone must not make a file count
    // as an item.
    EXPECT_TRUE(writePatchFile(dir.path() / "NOTES.TXT", "COPY_EXISTING\n", true).ok());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"NOTES.TXT", "VHAXE01.ITM"}));
}

} // namespace
} // namespace varnholt::item
