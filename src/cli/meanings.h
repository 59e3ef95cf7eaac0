#pragma once

#include "commandline.h"

#include "base/gamekind.h"
#include "effects/effectmeaning.h"

#include <span>
#include <string>

namespace varnholt::cli {

/// The game kind chosen with --as (a kind's short name: bg2ee, bg1, pst, ...); Unknown when
/// --as is not given. A name that is no kind's is a usage error that lists the names.
game::GameKind chosenKind(const CommandLine& line);

/// The kind whose meanings an item's effects are shown in: the game's when one is in use, else
/// what the item's layout tells, else the one chosen with --as, else Baldur's Gate II:
/// Enhanced Edition.
game::GameKind meaningsOf(const CommandLine& line, game::GameKind inUse,
                          std::span<const std::uint8_t> itemFile);

/// The kind as a command says whose meanings it shows: "Baldur's Gate II: Enhanced Edition
/// (bg2ee)".
std::string kindText(game::GameKind kind);

} // namespace varnholt::cli
