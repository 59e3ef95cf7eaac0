#include "game/gamefinder.h"

#include "gamefolderwriter.h"
#include "keywriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

// A path as a quoted JSON string: backslashes and quotes escaped, and '/' written as "\/", as
// some writers do.
std::string jsonString(const fs::path& p) {
    std::string quoted = "\"";
    for (char c : utf8(p)) {
        if (c == '\\' || c == '"' || c == '/')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

#ifndef _WIN32
// A Wine prefix whose registry records the game folder "C:\Games\<folder>" and whose drive C:
// is the usual link dosdevices/c: to drive_c, with the game there.
void registryPrefix(const fs::path& prefix, const std::string& folder, const char* marker) {
    fixtures::writeFile(prefix / "system.reg",
                        bytesOf("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                                "[Software\\\\Microsoft\\\\DirectPlay\\\\Applications\\\\Baldur's "
                                "Gate] 1797430650\n\"Path\"=\"C:\\\\Games\\\\" +
                                folder + "\"\n"));
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    game(prefix / "drive_c/Games" / folder, marker);
}
#endif

// Each place a launcher installs games in, alone in a scratch home, then all of them together in
// the order they are searched.
TEST(GameFinder, FindsTheGamesOfEachLauncherInItsDefaultPlaces) {
    struct Place {
        const char* name;
        std::function<void(const fs::path& home, const fs::path& elsewhere)> install;
        const char* folder; // the game's folder, below home or (starting with "/") elsewhere
        GameKind kind;
        const char* source;
    };
    const Place places[] = {
        {"Steam as a Snap",
         [](const fs::path& home, const fs::path&) {
             game(home / "snap/steam/common/.local/share/Steam/steamapps/common/BG", "bgmain.exe");
         },
         "snap/steam/common/.local/share/Steam/steamapps/common/BG", GameKind::BaldursGate2,
         "Steam"},
        {"a library of the Snap's libraryfolders.vdf",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "SnapLibrary/steamapps/common/IWD", "idmain.exe");
             fixtures::writeFile(
                 home / "snap/steam/common/.local/share/Steam/steamapps/libraryfolders.vdf",
                 bytesOf("\"libraryfolders\" { \"1\" { \"path\" " +
                         vdfString(elsewhere / "SnapLibrary") + " } }"));
         },
         "/SnapLibrary/steamapps/common/IWD", GameKind::IcewindDale, "Steam"},
        {"Heroic's list of installed GOG games",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "Heroic Games/Baldur's Gate II", "bgmain.exe");
             fixtures::writeFile(home / ".config/heroic/gog_store/installed.json",
                                 bytesOf("{\"installed\": [{\"platform\": \"windows\", "
                                         "\"install_path\": " +
                                         jsonString(elsewhere / "Heroic Games/Baldur's Gate II") +
                                         ", \"appName\": \"1\"}]}"));
         },
         "/Heroic Games/Baldur's Gate II", GameKind::BaldursGate2, "Heroic"},
        {"the Heroic Flatpak's list of installed games",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "Flat/Torment/game", "torment.exe");
             fixtures::writeFile(home / ".var/app/com.heroicgameslauncher.hgl/config/heroic/"
                                        "gog_store/installed.json",
                                 bytesOf("{\"installed\": [{\"install_path\": " +
                                         jsonString(elsewhere / "Flat/Torment") + "}]}"));
         },
         "/Flat/Torment/game", GameKind::PlanescapeTorment, "Heroic"},
        {"Heroic's install folder",
         [](const fs::path& home, const fs::path&) {
             game(home / "Games/Heroic/Baldurs Gate Enhanced Edition", "engine.lua");
             fs::create_directories(home / "Games/Heroic/Baldurs Gate Enhanced Edition/lang");
         },
         "Games/Heroic/Baldurs Gate Enhanced Edition", GameKind::BaldursGateEE, "Heroic"},
        {"a prefix of Heroic",
         [](const fs::path& home, const fs::path&) {
             game(home / "Games/Heroic/Prefixes/default/Icewind Dale/drive_c/GOG Games/IWD",
                  "idmain.exe");
         },
         "Games/Heroic/Prefixes/default/Icewind Dale/drive_c/GOG Games/IWD", GameKind::IcewindDale,
         "Heroic"},
#ifndef _WIN32
        // Lutris runs on Linux only: the Windows builds read no Lutris configuration.
        {"a Lutris game's program",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "lutris/bg2", "bgmain.exe");
             fixtures::writeFile(home / ".config/lutris/games/bg2-1.yml",
                                 bytesOf("game:\n  exe: '" + utf8(elsewhere / "lutris/bg2") +
                                         "/BGMain.exe'\nsystem: {}\n"));
         },
         "/lutris/bg2", GameKind::BaldursGate2, "Lutris"},
        {"a Lutris game's program within its prefix",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "pfx/drive_c/Games/Torment", "torment.exe");
             fixtures::writeFile(home / ".local/share/lutris/games/pst-2.yml",
                                 bytesOf("game:\n  exe: drive_c/Games/Torment/Torment.exe\n"
                                         "  prefix: " +
                                         jsonString(elsewhere / "pfx") + "  \n"));
         },
         "/pfx/drive_c/Games/Torment", GameKind::PlanescapeTorment, "Lutris"},
        {"a Lutris game's prefix",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "iwd2/drive_c/Program Files/Black Isle/IWD2", "iwd2.exe");
             fixtures::writeFile(home / ".config/lutris/games/iwd2-3.yml",
                                 bytesOf("name: Icewind Dale II\ngame:\n  prefix: " +
                                         utf8(elsewhere / "iwd2") + " # set up by hand\n"));
         },
         "/iwd2/drive_c/Program Files/Black Isle/IWD2", GameKind::IcewindDale2, "Lutris"},
        // As PyYAML writes it when Lutris saves a configuration: a character that is no ASCII
        // escaped in a double-quoted scalar (\xE9, \u2019), and a line longer than 80 columns
        // folded at a space, in a double-quoted scalar with a backslash at the end of the line
        // (the fold is no space then), in a plain one without.
        {"a Lutris game under a home whose name is no ASCII, its config's paths escaped",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "jos\xC3\xA9/Games/gog/baldurs-gate-ii/drive_c/GOG Games/"
                              "Baldur\xE2\x80\x99s Gate II",
                  "bgmain.exe");
             const std::string root = utf8(elsewhere);
             fixtures::writeFile(
                 home / ".local/share/lutris/games/baldurs-gate-ii-1700000001.yml",
                 bytesOf("game:\n"
                         "  exe: \"" +
                         root +
                         "/jos\\xE9/Games/gog/baldurs-gate-ii/drive_c/GOG Games/Baldur\\u2019\\\n"
                         "    s Gate II/BGMain.exe\"\n"
                         "  prefix: \"" +
                         root +
                         "/jos\\xE9/Games/gog/baldurs-gate-ii\"\n"
                         "system: {}\n"));
         },
         "/jos\xC3\xA9/Games/gog/baldurs-gate-ii/drive_c/GOG Games/Baldur\xE2\x80\x99s Gate II",
         GameKind::BaldursGate2, "Lutris"},
        {"a Lutris game in ~/Games/gog, its config's long path folded onto a second line",
         [](const fs::path& home, const fs::path&) {
             game(home / "Games/gog/icewind-dale/Icewind Dale Enhanced Edition", "idmain.exe");
             fixtures::writeFile(home / ".local/share/lutris/games/icewind-dale-1700000002.yml",
                                 bytesOf("game:\n"
                                         "  working_dir: " +
                                         utf8(home) +
                                         "/Games/gog/icewind-dale/Icewind Dale Enhanced\n"
                                         "    Edition\n"
                                         "system: {}\n"));
         },
         "Games/gog/icewind-dale/Icewind Dale Enhanced Edition", GameKind::IcewindDale, "Lutris"},
#endif
        {"a prefix in Lutris's install folder",
         [](const fs::path& home, const fs::path&) {
             game(home / "Games/baldurs-gate/drive_c/Program Files (x86)/BG", "bgmain2.exe");
         },
         "Games/baldurs-gate/drive_c/Program Files (x86)/BG", GameKind::BaldursGate, "Lutris"},
#ifndef _WIN32
        {"a prefix in the install folder of Lutris's system options",
         [](const fs::path& home, const fs::path& elsewhere) {
             game(elsewhere / "Spiele/torment/drive_c/GOG Games/PST", "torment.exe");
             fixtures::writeFile(
                 home / ".config/lutris/system.yml",
                 bytesOf("system:\n  game_path: " + utf8(elsewhere / "Spiele") + "\n"));
         },
         "/Spiele/torment/drive_c/GOG Games/PST", GameKind::PlanescapeTorment, "Lutris"},
#endif
        {"a bottle",
         [](const fs::path& home, const fs::path&) {
             game(home / ".local/share/bottles/bottles/Gaming/drive_c/Program Files/BG2",
                  "bgmain.exe");
         },
         ".local/share/bottles/bottles/Gaming/drive_c/Program Files/BG2", GameKind::BaldursGate2,
         "Bottles"},
        {"a bottle of the Bottles Flatpak",
         [](const fs::path& home, const fs::path&) {
             game(home / ".var/app/com.usebottles.bottles/data/bottles/bottles/IWD/drive_c/"
                         "GOG Games/Icewind Dale",
                  "idmain.exe");
         },
         ".var/app/com.usebottles.bottles/data/bottles/bottles/IWD/drive_c/GOG Games/"
         "Icewind Dale",
         GameKind::IcewindDale, "Bottles"},
        {"a prefix of PlayOnLinux",
         [](const fs::path& home, const fs::path&) {
             game(home / ".PlayOnLinux/wineprefix/BaldursGate/drive_c/Program Files/BGII",
                  "bgmain.exe");
         },
         ".PlayOnLinux/wineprefix/BaldursGate/drive_c/Program Files/BGII", GameKind::BaldursGate2,
         "PlayOnLinux"},
#ifndef _WIN32
        {"~/.wine's registry while WINEPREFIX names another prefix",
         [](const fs::path& home, const fs::path&) {
             registryPrefix(home / ".wine", "BG2", "bgmain.exe");
         },
         ".wine/drive_c/Games/BG2", GameKind::BaldursGate2, "Wine"},
        {"the registry of a bottle",
         [](const fs::path& home, const fs::path&) {
             registryPrefix(home / ".local/share/bottles/bottles/Old", "Torment", "torment.exe");
         },
         ".local/share/bottles/bottles/Old/drive_c/Games/Torment", GameKind::PlanescapeTorment,
         "Bottles"},
        // A game installed into the Proton prefix of a game added to Steam, outside its
        // Program Files: only the prefix's registry names its folder.
        {"the registry of a Proton prefix",
         [](const fs::path& home, const fs::path&) {
             registryPrefix(home / ".local/share/Steam/steamapps/compatdata/2000000001/pfx", "IWD",
                            "idmain.exe");
         },
         ".local/share/Steam/steamapps/compatdata/2000000001/pfx/drive_c/Games/IWD",
         GameKind::IcewindDale, "Wine"},
#endif
    };

    const auto where = [](const fs::path& home, const fs::path& elsewhere, const char* folder) {
        return folder[0] == '/' ? elsewhere / (folder + 1) : home / folder;
    };
    test::TempDir all;
    GameSearchPlaces together;
    together.home = all.path() / "home";
    together.winePrefix = all.path() / "other prefix";
    fs::create_directories(*together.winePrefix / "drive_c");
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        test::TempDir dir;
        GameSearchPlaces alone;
        alone.home = dir.path() / "home";
        alone.winePrefix = dir.path() / "other prefix";
        fs::create_directories(*alone.winePrefix / "drive_c");
        place.install(alone.home, dir.path());
        const auto found = findGames(alone);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(fs::weakly_canonical(found[0].folder),
                  fs::weakly_canonical(where(alone.home, dir.path(), place.folder)));
        EXPECT_EQ(found[0].kind, place.kind);
        EXPECT_EQ(found[0].source, place.source);
        place.install(together.home, all.path());
    }

    // Together: Steam, Heroic, the Lutris games by their configurations, then the prefixes:
    // ~/.wine, those Lutris names, then those of the launchers' default folders.
    const char* const order[] = {
        "Steam as a Snap",
        "a library of the Snap's libraryfolders.vdf",
        "Heroic's list of installed GOG games",
        "the Heroic Flatpak's list of installed games",
        "Heroic's install folder",
#ifndef _WIN32
        "a Lutris game's program",
        "a Lutris game under a home whose name is no ASCII, its config's paths escaped",
        "a Lutris game in ~/Games/gog, its config's long path folded onto a second line",
        "a Lutris game's program within its prefix",
        "~/.wine's registry while WINEPREFIX names another prefix",
        "a prefix in the install folder of Lutris's system options",
        "a Lutris game's prefix",
#endif
        "a prefix of Heroic",
        "a prefix in Lutris's install folder",
        "a bottle",
#ifndef _WIN32
        "the registry of a bottle",
#endif
        "a bottle of the Bottles Flatpak",
        "a prefix of PlayOnLinux",
#ifndef _WIN32
        "the registry of a Proton prefix",
#endif
    };
    const auto found = findGames(together);
    ASSERT_EQ(found.size(), std::size(order));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const Place& place =
            *std::find_if(std::begin(places), std::end(places),
                          [&](const Place& p) { return p.name == std::string_view(order[i]); });
        EXPECT_EQ(fs::weakly_canonical(found[i].folder),
                  fs::weakly_canonical(where(together.home, all.path(), place.folder)));
        EXPECT_EQ(found[i].source, place.source);
    }
}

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
