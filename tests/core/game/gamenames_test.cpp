// The names an effect's sentence takes from a game: a resource's name from its file, an IDS
// value's name, a string number's text; on a small game the test writes.

#include "game/gamedata.h"
#include "game/overridefolders.h"
#include "gameitems/gamenames.h"

#include "gamefolderwriter.h"
#include "mediawriters/tlkwriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace varnholt::gameitems {
namespace {

/// A resource file of `size` zero bytes behind its signature, with string number `strref` at
/// `at`: where a spell or an item keeps its name.
std::vector<std::uint8_t> named(std::string_view signature, std::size_t size, std::size_t at,
                                std::uint8_t strref) {
    std::vector<std::uint8_t> bytes(size, 0);
    std::copy(signature.begin(), signature.end(), bytes.begin());
    bytes[at] = strref;
    return bytes;
}

TEST(GameNames, NamesResourcesIdsValuesAndStrings) {
    test::TempDir dir;
    std::vector<writers::TlkString> strings(3);
    strings[1].text = "Magic Missile";
    strings[2].text = "Long Sword";
    fixtures::GameFolderLayout layout;
    layout.files = {
        {"bgmain.exe", {}},
        {"dialog.tlk", writers::writeTlk(strings)},
        {"override/SPWI103.spl", named("SPL V1  ", 0x72, 0x08, 1)},
        {"override/SW1H01.itm", named("ITM V1  ", 0x72, 0x0C, 2)},
        {"override/EA.IDS", fixtures::bytesOf("IDS V1.0\n2\n2 PC\n255 ENEMY\n")},
    };
    fixtures::writeGameFolder(dir.path(), layout);
    auto game = game::GameData::open(dir.path(), "en_US", game::systemUserDataFolder());
    ASSERT_TRUE(game.ok()) << game.error;
    const GameNames names(*game.value);

    const struct {
        const char* name;
        const char* type;
        std::optional<std::string> found;
    } resources[] = {
        {"SPWI103", "SPL", "Magic Missile"},
        {"spwi103", "spl", "Magic Missile"}, // names and types in any case
        {"SW1H01", "ITM", "Long Sword"},
        {"SPWI999", "SPL", std::nullopt}, // no such spell
        {"SPWI103", "WAV", std::nullopt}, // a sound has no name
        {"", "SPL", std::nullopt},
    };
    for (const auto& r : resources)
        EXPECT_EQ(names.resourceName(r.name, r.type), r.found) << r.name << "." << r.type;

    const struct {
        const char* file;
        std::int64_t value;
        std::optional<std::string> found;
    } values[] = {
        {"EA.IDS", 255, "ENEMY"},
        {"ea.ids", 2, "PC"},
        {"EA", 2, "PC"}, // the file named without its extension
        {"EA.IDS", 7, std::nullopt},
        {"GENERAL.IDS", 1, std::nullopt}, // a file the game does not have
    };
    for (const auto& v : values)
        EXPECT_EQ(names.idsName(v.file, v.value), v.found) << v.file << " " << v.value;

    EXPECT_EQ(names.stringText(2), std::optional<std::string>("Long Sword"));
    EXPECT_EQ(names.stringText(99), std::nullopt);
}

} // namespace
} // namespace varnholt::gameitems
