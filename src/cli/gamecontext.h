#pragma once

#include "commandline.h"

#include "base/outcome.h"
#include "game/gameresources.h"

#include <filesystem>
#include <memory>
#include <string>

namespace varnholt::game {
class GameData;
}

namespace varnholt::cli {

/// The game a command works on, opened: its folder, whether it is an Enhanced Edition, and its
/// resources with the override folders of its kind.
struct OpenedGame {
    std::filesystem::path folder;
    bool enhanced = false; ///< an Enhanced Edition: UTF-8 strings, lang/ folders
    game::GameResources resources;
};

/// The language folder of an Enhanced Edition, from --lang (en_US when not given). A name that
/// cannot be one folder's name is a usage error: it becomes part of a path.
std::string localeOf(const CommandLine& line);

/// The folder of the game named by --game DIR, or of the first game found on this system
/// without it.
game::Outcome<std::filesystem::path> gameFolder(const CommandLine& line);

/// The game named by --game DIR, or the first game found on this system without it.
game::Outcome<OpenedGame> openGame(const CommandLine& line);

/// The game named by --game DIR with its strings in the language of --lang; null without
/// --game.
game::Outcome<std::shared_ptr<game::GameData>> openGameData(const CommandLine& line);

} // namespace varnholt::cli
