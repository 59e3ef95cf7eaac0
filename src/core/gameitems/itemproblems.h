#pragma once

#include "base/gamekind.h"
#include "item/inplace.h"
#include "item/itemlayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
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
    /// Whether the game's IDS file of this name ("EA.IDS") names the value; nothing when the
    /// game has no such file (or the lookup cannot read one), which tells nothing.
    virtual std::optional<bool> idsNames(std::string_view file, std::int64_t value) const {
        (void)file;
        (void)value;
        return std::nullopt;
    }
};

/// The lookup of an opened game: its resources and its string table. The game must outlive it.
std::unique_ptr<GameLookup> lookupIn(const game::GameData& game);
/// As above, and the game's IDS files, each read once when first asked.
std::unique_ptr<GameLookup> lookupIn(game::GameData& game);

/// One field's new value, as a modder types it ("2", "0x0").
struct FieldChange {
    std::string address; ///< "effect[1].TimingMode"
    std::string value;

    friend bool operator==(const FieldChange&, const FieldChange&) = default;
};

/// A problem with the rule it breaks and, where one is sound, the fix: the fields it sets.
struct Finding {
    Problem problem;
    std::string_view rule; ///< the id of its rule in itemRules()
    std::vector<FieldChange> fix;
};

/// Every problem of the item as findProblems gives them, each with its rule and fix. The
/// effect codes, their parameters' values, resources and IDS values are checked for the game's
/// kind, and only with a game.
std::vector<Finding> checkItem(std::span<const std::uint8_t> file, const ItemLayout& layout,
                               const GameLookup* game = nullptr);

/// Every problem of the item whose bytes are `file` and whose structures are `layout`, each
/// naming the field it concerns by its address: first the layout's own, then the engine's rules
/// of itemRules() for the abilities, the header and each effect (the equipped ones first),
/// then, with a game, resource names the game does not have and string numbers outside its
/// table.
std::vector<Problem> findProblems(std::span<const std::uint8_t> file, const ItemLayout& layout,
                                  const GameLookup* game = nullptr);

/// What fixing every problem that has a sound fix comes to: the edits (one a field, made
/// against `file`) and the problems they fix, in order. A fix may leave a problem that has a
/// fix of its own (an equipped timing set to 2 leaves its duration ignored): those are fixed
/// too, so that checking the fixed bytes finds none of the fixable problems again.
struct FixPlan {
    std::vector<Edit> edits;
    std::vector<Finding> fixed;
};

/// The sound fixes of an ITM V1 item (an item of another layout is not edited: nothing).
FixPlan planFixes(std::span<const std::uint8_t> file, const GameLookup* game = nullptr);

} // namespace varnholt::item
