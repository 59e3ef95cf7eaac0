#pragma once

#include "base/gamekind.h"
#include "item/itemlayout.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace varnholt::game {
class GameData;
}

/// What the game would choke on in an item: the irregularities of its structures, the engine's
/// rules from the format documentation, and, with a game, the names and string numbers the game
/// does not have.
namespace varnholt::item {

/// What the problem list asks of a game.
class GameLookup {
public:
    virtual ~GameLookup() = default;
    /// The kind of the game, which tells the effect codes it has.
    virtual game::GameKind kind() const = 0;
    /// Whether the game has a resource of this name and type (an extension such as "BAM").
    virtual bool hasResource(std::string_view name, std::string_view extension) const = 0;
    /// Whether the game's string table has this number (never asked for "none").
    virtual bool hasString(std::uint32_t strref) const = 0;
};

/// The lookup of an opened game: its resources and its string table. The game must outlive it.
std::unique_ptr<GameLookup> lookupIn(const game::GameData& game);

/// Every problem of the item whose bytes are `file` and whose structures are `layout`, each
/// naming the field it concerns by its address: first the layout's own, then the engine's rules
/// (an ability of attack type 0, a stackable item without an ability, charges on an ability
/// past the third, an effect code the game's kind does not have), then, with a game, resource
/// names the game does not have and string numbers outside its table.
std::vector<Problem> findProblems(std::span<const std::uint8_t> file, const ItemLayout& layout,
                                  const GameLookup* game = nullptr);

} // namespace varnholt::item
