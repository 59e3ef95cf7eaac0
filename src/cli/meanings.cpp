// Which game's meanings the commands read effects in.

#include "meanings.h"

namespace varnholt::cli {

// Matches --as against the known kinds' ids, exactly and case included, and passes the result on
// with the game in use and the item's bytes.
game::GameKind chosenKind(const CommandLine& line) {
    const auto id = line.value("--as");
    if (!id)
        return game::GameKind::Unknown;
    std::string ids;
    for (const game::GameKindInfo& info : game::gameKinds()) {
        // Skipped so that Unknown can be neither chosen nor listed: returning it means --as was
        // absent.
        if (info.kind == game::GameKind::Unknown)
            continue;
        if (info.id == *id)
            return info.kind;
        ids += (ids.empty() ? "" : ", ") + std::string(info.id);
    }
    throw UsageError("--as " + *id + ": no game is named so; the names are " + ids);
}

game::GameKind meaningsOf(const CommandLine& line, game::GameKind inUse,
                          std::span<const std::uint8_t> itemFile) {
    // chosenKind runs even when a game is in use, so a wrong --as name throws regardless.
    return effects::meaningsKind(inUse, itemFile, chosenKind(line));
}

std::string kindText(game::GameKind kind) {
    const game::GameKindInfo& info = game::infoOf(kind);
    return std::string(info.name) + " (" + std::string(info.id) + ")";
}

} // namespace varnholt::cli
