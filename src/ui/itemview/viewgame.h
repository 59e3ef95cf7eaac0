#pragma once

#include "gameitems/itemproblems.h"
#include "itemview/itemtreemodel.h"

#include <memory>

namespace varnholt {

namespace game {
class GameData;
} // namespace game

class GameIcons;

/// The game in use as the whole-item view asks of it: its texts, its resources, its icon
/// pictures and its projectiles' names, and the lookup the problem list checks names with.
struct ViewGame {
    ItemViewGame game;
    std::unique_ptr<item::GameLookup> lookup;
};

/// What the view asks of `inUse`; empty (no game) for null. The projectiles' names are read
/// here, once. `inUse` and `icons` must outlive what is returned.
ViewGame viewGameOf(game::GameData* inUse, GameIcons* icons);

} // namespace varnholt
