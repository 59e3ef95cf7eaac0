#pragma once

#include "text/textencoding.h"

#include <span>
#include <string_view>

namespace varnholt::game {

/// The games of the family this program knows.
enum class GameKind {
    Unknown,
    BaldursGate,          ///< classic Baldur's Gate
    TalesOfTheSwordCoast, ///< classic Baldur's Gate with Tales of the Sword Coast
    BaldursGate2,         ///< classic Baldur's Gate II: Shadows of Amn
    ThroneOfBhaal,        ///< classic Baldur's Gate II with Throne of Bhaal
    IcewindDale,
    IcewindDale2,
    PlanescapeTorment,
    BaldursGateEE,      ///< Baldur's Gate: Enhanced Edition
    SiegeOfDragonspear, ///< Baldur's Gate: Enhanced Edition with Siege of Dragonspear
    BaldursGate2EE,
    IcewindDaleEE,
    PlanescapeTormentEE,
};

/// What the program knows of one kind of game.
struct GameKindInfo {
    GameKind kind;
    std::string_view id;   ///< a short name for scripts, e.g. "bg2ee"
    std::string_view name; ///< as a modder reads it
    bool enhanced;         ///< an Enhanced Edition: lang/ folders, user override folders
    /// How the game's string table stores its text in its Western releases: UTF-8 in the
    /// Enhanced Editions, Windows-1252 in the classic games.
    TextEncoding encoding;
    /// The game's own folder in the user's documents (Enhanced Editions), used when the game's
    /// engine.lua names none.
    std::string_view profileFolder;
};

/// Every kind, in the order of GameKind.
std::span<const GameKindInfo> gameKinds();

/// The row of a kind.
const GameKindInfo& infoOf(GameKind kind);

} // namespace varnholt::game
