#pragma once

#include "base/outcome.h"
#include "game/gamedata.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

class QSettings;

namespace varnholt {

/// The program's one setting: the game folder the user chose last with "Choose Game Folder…".
/// Kept in the system's settings store by default; tests give a file of their own.
class GameSetting {
public:
    /// The system's settings of this program.
    GameSetting();
    /// Settings kept in an INI file (tests).
    explicit GameSetting(const QString& iniFile);
    ~GameSetting();
    GameSetting(const GameSetting&) = delete;
    GameSetting& operator=(const GameSetting&) = delete;

    /// The folder remembered; none when the user never chose one.
    std::optional<std::filesystem::path> folder() const;
    void remember(const std::filesystem::path& folder);

private:
    std::unique_ptr<QSettings> mSettings;
};

/// Opens the game of a folder for the windows: its key, override folders and string table (the
/// English one of an Enhanced Edition). An error that names the folder when it holds no key or
/// the key cannot be read.
game::Outcome<std::shared_ptr<game::GameData>> openGameFolder(const std::filesystem::path& folder);

/// The game to use at start: `--game DIR` when given, else the folder remembered while it is
/// still a game, else the first game found on this system; opened. Null when there is none or
/// it cannot be opened (then `problem` says why, for a folder the command line named).
std::shared_ptr<game::GameData>
openGameAtStart(const std::optional<std::filesystem::path>& commandLine, const GameSetting& setting,
                QString* problem);

/// The status bar's text for a game: "Baldur's Gate — /path/to/game", or "No game found".
QString gameStatusText(const game::GameData* game);

} // namespace varnholt
