#pragma once

#include <filesystem>
#include <optional>

namespace varnholt {

class frmMain;
class GameSetting;
class Messages;

/// Opens the game at start, once the window stands (openGameAtStart), and gives it to the
/// window. A folder the command line named that is no game is reported in a message box; while
/// it is up, and after, the status bar says that no game is used.
void startGame(frmMain& window, Messages& messages,
               const std::optional<std::filesystem::path>& commandLine, GameSetting& setting);

} // namespace varnholt
