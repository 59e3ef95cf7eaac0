// Items whose file names hold letters of any script: on Windows these names lie outside the
// ANSI code page, which only the wide file calls can open.

#include "item/itemfile.h"
#include "support/documents.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;
using test::TempDir;

TEST(FileNames, AnItemNamedInAnyScriptLoadsAndSavesInPlace) {
    const char8_t* const names[] = {u8"Épée longue.itm", u8"Łódź.itm", u8"剣.itm"};
    TempDir dir;
    const auto original = ItemBuilder::withLayout(1, 1).u8(0x1C, 20).i16(0x34, 77).bytes();
    for (const char8_t* name : names) {
        const std::filesystem::path path = dir.path() / std::filesystem::path(name);
        SCOPED_TRACE(reinterpret_cast<const char*>(name));
        test::writeAll(path, original);

        auto doc = test::loaded(path);
        EXPECT_EQ(doc.savegame, path);
        EXPECT_EQ(doc.Cost, 77);
        ASSERT_EQ(test::saved(doc), WriteStatus::Saved);
        EXPECT_EQ(readAll(path), original) << "an unedited save changed the file";

        doc.Cost = 1234;
        ASSERT_EQ(test::saved(doc), WriteStatus::Saved);
        auto expected = original;
        expected[0x34] = 0xD2;
        expected[0x35] = 0x04;
        EXPECT_EQ(readAll(path), expected);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3)
        << "a save made another file";
}

} // namespace
} // namespace varnholt
