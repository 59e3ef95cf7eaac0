#pragma once

#include "base/gamekind.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// Where an override folder lies.
enum class OverrideBase {
    User, ///< the user's folder of the game (Enhanced Editions)
    Game, ///< the game folder
    Lang, ///< the game's lang/<locale> folder (Enhanced Editions)
};

/// One override folder: where it lies and its name there.
struct OverrideRow {
    OverrideBase base;
    std::string_view folder;
};

/// The override folders of a classic game or of an Enhanced Edition, highest priority first.
std::span<const OverrideRow> overrideRows(bool enhanced);

/// The user's folder of an Enhanced Edition: userData (~/.local/share on Linux, the Documents
/// folder on Windows) and the game's name from its engine.lua, or the kind's usual name. Empty
/// for a classic game, or when the name cannot be a folder name.
std::filesystem::path userGameFolder(const std::filesystem::path& gameFolder, GameKind kind,
                                     const std::filesystem::path& userData);

/// The override folders of a game that exist, highest priority first. Names are found without
/// case. locale is the language folder of an Enhanced Edition ("en_US"); a locale that cannot be
/// a folder name is left out.
std::vector<std::filesystem::path> overrideFolders(const std::filesystem::path& gameFolder,
                                                   GameKind kind, std::string_view locale,
                                                   const std::filesystem::path& userData);

/// The folder under which the Enhanced Editions keep their user folders on this system:
/// $XDG_DATA_HOME or ~/.local/share elsewhere than Windows; %USERPROFILE%\Documents on Windows.
std::filesystem::path systemUserDataFolder();

} // namespace varnholt::game
