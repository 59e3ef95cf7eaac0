/*
 * Keeps one constant row of facts for each GameKind and hands the rows out, all of them through
 * gameKinds or a single one through infoOf. A row's place in the table is the numeric value of its
 * kind, so infoOf can index instead of searching. That rule is checked while compiling by inOrder,
 * so a row put in the wrong place stops the build.
 */
#include "base/gamekind.h"

#include <array>

namespace varnholt::game {

namespace {

using enum GameKind;
using enum TextEncoding;

// The classic games keep their text in the Windows code page of their language; this table
// gives the Western one, and callers may choose another for a game in another language.
constexpr std::array Kinds = {
    GameKindInfo{Unknown, "unknown", "Unknown game", false, Windows1252, ""},
    GameKindInfo{BaldursGate, "bg1", "Baldur's Gate", false, Windows1252, ""},
    GameKindInfo{TalesOfTheSwordCoast, "totsc", "Baldur's Gate: Tales of the Sword Coast", false,
                 Windows1252, ""},
    GameKindInfo{BaldursGate2, "bg2", "Baldur's Gate II: Shadows of Amn", false, Windows1252, ""},
    GameKindInfo{ThroneOfBhaal, "tob", "Baldur's Gate II: Throne of Bhaal", false, Windows1252, ""},
    GameKindInfo{IcewindDale, "iwd", "Icewind Dale", false, Windows1252, ""},
    GameKindInfo{IcewindDale2, "iwd2", "Icewind Dale II", false, Windows1252, ""},
    GameKindInfo{PlanescapeTorment, "pst", "Planescape: Torment", false, Windows1252, ""},
    GameKindInfo{BaldursGateEE, "bgee", "Baldur's Gate: Enhanced Edition", true, Utf8,
                 "Baldur's Gate - Enhanced Edition"},
    GameKindInfo{SiegeOfDragonspear, "sod", "Baldur's Gate: Siege of Dragonspear", true, Utf8,
                 "Baldur's Gate - Enhanced Edition"},
    GameKindInfo{BaldursGate2EE, "bg2ee", "Baldur's Gate II: Enhanced Edition", true, Utf8,
                 "Baldur's Gate II - Enhanced Edition"},
    GameKindInfo{IcewindDaleEE, "iwdee", "Icewind Dale: Enhanced Edition", true, Utf8,
                 "Icewind Dale - Enhanced Edition"},
    GameKindInfo{PlanescapeTormentEE, "pstee", "Planescape: Torment: Enhanced Edition", true, Utf8,
                 "Planescape Torment - Enhanced Edition"},
};

constexpr bool inOrder() {
    // Each row's own kind must equal its index: IcewindDale has the value 5, so its row has to be
    // the sixth.
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        if (static_cast<std::size_t>(Kinds[i].kind) != i)
            return false;
    return true;
}
static_assert(inOrder(), "one row for each kind, in the order of GameKind");

} // namespace

// The span points to static storage, so it and the string views in its rows stay valid for the
// whole run.
std::span<const GameKindInfo> gameKinds() { return Kinds; }

// A value past the last row makes at() throw std::out_of_range instead of reading beyond the
// table.
const GameKindInfo& infoOf(GameKind kind) { return Kinds.at(static_cast<std::size_t>(kind)); }

} // namespace varnholt::game
