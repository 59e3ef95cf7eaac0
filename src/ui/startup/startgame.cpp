#include "startup/startgame.h"

#include "editor/frmmain.h"
#include "editor/messages.h"
#include "editor/statuspanels.h"
#include "game/gamedata.h"
#include "session/gamechoice.h"

namespace varnholt {

void startGame(frmMain& window, Messages& messages,
               const std::optional<std::filesystem::path>& commandLine, GameSetting& setting) {
    QString problem;
    auto game = openGameAtStart(commandLine, setting, &problem);
    if (!problem.isEmpty()) {
        // Not "No game found": a game was named, and the box says why it is not used.
        window.StatusGame->setText(QStringLiteral("No game is used"));
        messages.show(&window,
                      {problem + QStringLiteral(" No game is used."), QStringLiteral("Game folder"),
                       Message::Buttons::Ok, Message::Icon::Exclamation});
    }
    if (game)
        window.useGame(std::move(game));
}

} // namespace varnholt
