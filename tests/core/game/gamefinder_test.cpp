#include "game/gamefinder.h"

#include "gamefolderwriter.h"
#include "keywriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace varnholt::game {
namespace {

namespace fs = std::filesystem;
using fixtures::bytesOf;

// A game folder: chitin.key (named as given) and one file that tells its kind.
void game(const fs::path& folder, const char* marker, const char* key = "chitin.key") {
    fixtures::writeFile(folder / key, fixtures::writeKey({}, {}));
    fixtures::writeFile(folder / marker, bytesOf("x"));
}

std::string utf8(const fs::path& p) {
    const auto text = p.u8string();
    return {text.begin(), text.end()};
}

// A path as a quoted string of a .vdf file, its backslashes doubled.
std::string vdfString(const fs::path& p) {
    std::string quoted = "\"";
    for (char c : utf8(p)) {
        if (c == '\\' || c == '"')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

TEST(GameFinder, FindsEveryGameOnceInAStableOrder) {
    test::TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path steam = home / ".local/share/Steam";
    const fs::path flatpak = home / ".var/app/com.valvesoftware.Steam/.local/share/Steam";
    const fs::path library = dir.path() / "disk2" / "SteamLibrary";
    const fs::path prefix = dir.path() / "prefix";

    game(dir.path() / "registry game", "BGMain.exe");
    game(steam / "steamapps/common/Baldur's Gate Enhanced Edition", "engine.lua");
    fs::create_directories(steam / "steamapps/common/Baldur's Gate Enhanced Edition/lang");
    fs::create_directories(steam / "steamapps/common/Some Other Game");
    game(flatpak / "steamapps/common/Planescape Torment", "Torment.exe");
    game(library / "steamapps/common/Icewind Dale", "IDMain.exe", "CHITIN.KEY");
    fixtures::writeFile(steam / "steamapps/libraryfolders.vdf",
                        bytesOf("\"libraryfolders\" { \"0\" { \"path\" " + vdfString(steam) +
                                " } \"1\" { \"path\" " + vdfString(library) + " } }"));
    game(home / "GOG Games/Baldurs Gate 2/game", "bgmain.exe");
    game(home / "GOG Games/Icewind Dale 2", "iwd2.exe");
    game(home / ".wine/drive_c/Program Files (x86)/Black Isle/BGII - SoA", "BGMain.exe");
    game(home / ".wine/drive_c/Program Files/Deep/Down/Too/Far", "BGMain.exe");
    game(prefix / "drive_c/GOG Games/Baldur's Gate", "BGMain2.exe");
    game(library / "steamapps/compatdata/228280/pfx/drive_c/Program Files/Torment", "torment.exe");

    GameSearchPlaces places;
    places.home = home;
    places.winePrefix = prefix;
    places.registryFolder = utf8(dir.path() / "registry game");
    const auto found = findGames(places);

    struct Expected {
        fs::path folder;
        GameKind kind;
        const char* source;
    };
    const Expected expected[] = {
        {dir.path() / "registry game", GameKind::BaldursGate2, "registry"},
        {steam / "steamapps/common/Baldur's Gate Enhanced Edition", GameKind::BaldursGateEE,
         "Steam"},
        {flatpak / "steamapps/common/Planescape Torment", GameKind::PlanescapeTorment, "Steam"},
        {library / "steamapps/common/Icewind Dale", GameKind::IcewindDale, "Steam"},
        {home / "GOG Games/Baldurs Gate 2/game", GameKind::BaldursGate2, "GOG"},
        {home / "GOG Games/Icewind Dale 2", GameKind::IcewindDale2, "GOG"},
        {home / ".wine/drive_c/Program Files (x86)/Black Isle/BGII - SoA", GameKind::BaldursGate2,
         "Wine"},
        {prefix / "drive_c/GOG Games/Baldur's Gate", GameKind::BaldursGate, "Wine"},
        {library / "steamapps/compatdata/228280/pfx/drive_c/Program Files/Torment",
         GameKind::PlanescapeTorment, "Wine"},
    };
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fs::weakly_canonical(found[i].folder), fs::weakly_canonical(expected[i].folder));
        EXPECT_EQ(found[i].kind, expected[i].kind);
        EXPECT_EQ(found[i].source, expected[i].source);
    }
}

#ifndef _WIN32
TEST(GameFinder, FollowsLinksAndFindsALinkedFolderOnce) {
    test::TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path steam = home / ".local/share/Steam";
    game(steam / "steamapps/common/BG2", "bgmain.exe");
    // ~/.steam/steam is usually a link to the Steam folder; drive C: of a prefix a link to
    // drive_c; and the registry may name a folder Steam also holds.
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(steam, home / ".steam/steam");
    game(home / ".wine/drive_c/Program Files/BG1", "bgmain2.exe");
    fs::create_directories(home / ".wine/dosdevices");
    fs::create_directory_symlink("../drive_c", home / ".wine/dosdevices/c:");

    GameSearchPlaces places;
    places.home = home;
    places.registryFolder = utf8(home / ".steam/steam/steamapps/common/BG2");
    const auto found = findGames(places);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].source, "registry");
    EXPECT_EQ(found[1].folder, home / ".wine/dosdevices/c:/Program Files/BG1");
    EXPECT_EQ(found[1].kind, GameKind::BaldursGate);
}
#endif

TEST(GameFinder, FindsNothingWithoutPlaces) {
    test::TempDir dir;
    GameSearchPlaces places;
    EXPECT_TRUE(findGames(places).empty());
    places.home = dir.path() / "no such home";
    places.registryFolder = utf8(dir.path()); // no key there
    EXPECT_TRUE(findGames(places).empty());
}

} // namespace
} // namespace varnholt::game
