#pragma once

#include "base/gamekind.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnholt::game {

/// What the search for installed games starts from. Every field is taken from the system by
/// systemSearchPlaces(); tests fill them with folders of their own.
struct GameSearchPlaces {
    /// The user's home folder; nothing below it is searched when empty.
    std::filesystem::path home;
    /// The Wine prefix named by WINEPREFIX, when set.
    std::optional<std::filesystem::path> winePrefix;
    /// The game folder the registry names (as gameFolder() gives it); "" for none.
    std::string registryFolder;
};

/// The places of this system: HOME, WINEPREFIX and the registry's game folder.
GameSearchPlaces systemSearchPlaces();

/// One game found.
struct FoundGame {
    std::filesystem::path folder;
    GameKind kind = GameKind::Unknown;
    /// Where it was found: "registry", "Steam", "GOG", "Heroic", "Lutris", "Wine" (~/.wine,
    /// WINEPREFIX, Steam's Proton prefixes), "Bottles" or "PlayOnLinux".
    std::string source;
};

/// Every game installed, each folder once (compared after resolving links and "." parts), in
/// a stable order:
/// 1. the registry's folder;
/// 2. Steam: the default libraries (~/.steam/steam, ~/.local/share/Steam, the Flatpak's, the
///    Snap's ~/snap/steam/common/.local/share/Steam), then every library their
///    libraryfolders.vdf names, each in its steamapps/common folder;
/// 3. GOG: ~/GOG Games/*/game, else ~/GOG Games/*;
/// 4. Heroic: the "install_path" of each game its lists of installed games name (~/.config/heroic
///    or the Flatpak's, gog_store/installed.json and legendaryConfig/legendary/installed.json),
///    then ~/Games/Heroic/* (each as a GOG folder);
/// 5. Lutris (not on Windows, where Lutris does not run): each game's configuration
///    (~/.config/lutris/games/*.yml, ~/.local/share/lutris/games/*.yml, or the Flatpak's), read
///    as YAML (any quoting, escapes, folded lines): its working_dir, the folder of its exe (within
///    its prefix when not absolute); then the folders of its install folders (the system
///    options' game_path, and ~/Games) that are not Wine prefixes;
/// 6. the Wine prefixes, each once: ~/.wine, WINEPREFIX, those the Lutris configurations name and
///    those in Lutris's game_path, then every prefix in ~/Games/Heroic/Prefixes (and its
///    "default" folder), ~/Games (Lutris), ~/.local/share/bottles/bottles and the Bottles
///    Flatpak's, ~/.PlayOnLinux/wineprefix, and Steam's Proton prefixes
///    (steamapps/compatdata/*/pfx). In each, the folder its registry names (not on Windows), then
///    its Program Files, Program Files (x86) and GOG Games folders.
/// A folder is a game when it holds chitin.key, in any case. Only absolute paths from the
/// launchers' files are taken.
std::vector<FoundGame> findGames(const GameSearchPlaces& places);

} // namespace varnholt::game
