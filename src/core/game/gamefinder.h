#pragma once

#include "game/gamekind.h"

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
    /// Where it was found: "registry", "Steam", "GOG" or "Wine".
    std::string source;
};

/// Every game installed, each folder once (compared after resolving links and "." parts), in
/// a stable order: the registry's first, then the Steam libraries (the default ones, the
/// Flatpak one, then every library their libraryfolders.vdf names, each in its
/// steamapps/common folder), GOG's folders (~/GOG Games/*/game and ~/GOG Games/*), then the
/// Wine prefixes (~/.wine, WINEPREFIX, Steam's Proton prefixes steamapps/compatdata/*/pfx) in
/// their Program Files, Program Files (x86) and GOG Games folders. A folder is a game when it
/// holds chitin.key, in any case.
std::vector<FoundGame> findGames(const GameSearchPlaces& places);

} // namespace varnholt::game
