// The game's IDS tables: lines "number name" after an optional header, decimal or hexadecimal,
// encrypted or not; and the projectile names an ability's number gives.

#include "game/gameresources.h"
#include "game/idsfile.h"
#include "game/overridefolders.h"
#include "gamefolderwriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace varnholt::game {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::optional<std::string> nameIn(const IdsTable& table, std::int64_t number) {
    const auto name = table.name(number);
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

TEST(IdsTable, ReadsNumbersAndNamesPastTheHeader) {
    const IdsTable table = IdsTable::parse(bytes("IDS V1.0\r\n5\r\n0 NONE\r\n1\tARROW\r\n"
                                                 "0x10 FIREBALL  extra words\r\n-1 MINUS\r\n"
                                                 "2 FIRST\r\n2 SECOND\r\nnot a line\r\n3"));
    const struct {
        std::int64_t number;
        std::optional<std::string> name;
    } cases[] = {
        {0, "NONE"},       {1, "ARROW"},      {16, "FIREBALL"},
        {-1, "MINUS"},     {2, "FIRST"},      // the first name of a number is kept
        {3, std::nullopt}, {5, std::nullopt}, // a number alone, and the count line, are no entry
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameIn(table, c.number), c.name) << c.number;
    EXPECT_EQ(table.size(), 5u);
}

TEST(IdsTable, DecryptsAnEncryptedFile) {
    // "1 A" XOR'd with the first three bytes of the key (0x88, 0xA8, 0x8F), behind 0xFF 0xFF.
    const IdsTable table = IdsTable::parse(std::vector<std::uint8_t>{0xFF, 0xFF, 0xB9, 0x88, 0xCE});
    EXPECT_EQ(nameIn(table, 1), "A");
    EXPECT_EQ(decryptText(std::vector<std::uint8_t>{'1', ' ', 'A'}),
              (std::vector<std::uint8_t>{'1', ' ', 'A'}));
}

TEST(ProjectileNames, ComeFromMissileOrFromProjectlCountingFromOneLess) {
    const struct {
        const char* file;
        std::int64_t field;
        std::optional<std::string> name;
    } cases[] = {
        {"MISSILE.IDS", 2, "Arrow"},
        {"PROJECTL.IDS", 2, "Arrow"},
        {"NONE.IDS", 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir dir;
        fixtures::GameFolderLayout layout;
        const bool missile = std::string_view(c.file) == "MISSILE.IDS";
        layout.files = {{std::string("override/") + c.file,
                         bytes(missile ? "IDS V1.0\n1 None\n2 Arrow\n" : "0 NONE\n1 Arrow\n")}};
        fixtures::writeGameFolder(dir.path(), layout);
        auto resources = GameResources::open(
            dir.path(), overrideFolders(dir.path(), GameKind::BaldursGate2, "", {}));
        ASSERT_TRUE(resources.ok()) << resources.error;
        const ProjectileNames names(resources.value);
        const auto name = names.name(c.field);
        EXPECT_EQ(name ? std::optional<std::string>(*name) : std::nullopt, c.name);
    }
}

} // namespace
} // namespace varnholt::game
