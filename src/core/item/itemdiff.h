#pragma once

#include "base/gamekind.h"
#include "item/itemlayout.h"
#include "item/itemtables.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The difference of two items, field by field over every structure the game reads: the header,
/// the abilities and their effects, and the equipped effects. The structures are found as the
/// game finds them (locateStructures), so items of any layout compare, irregular ones included:
/// what lies past the end of a file reads as such, and the irregularities are kept beside the
/// changes.
///
/// Abilities and effects are matched within their owner (the item for abilities; an ability or
/// the equipped effects for effects): first the structures with the same bytes in the same order,
/// then a structure whose bytes the other item holds at another position of the same owner (a
/// move), then the rest by position, a pair differing in a few fields rather than in most. What
/// is left is added or removed. The fields that only say where structures lie (offsets, counts,
/// indices) are not compared one by one: the structures they lead to are.
namespace varnholt::item {

enum class ChangeKind {
    Field,   ///< a field that differs in a structure both items have: both values
    Added,   ///< an ability or effect only the second item has
    Removed, ///< an ability or effect only the first item has
    Moved,   ///< an ability or effect with the same bytes at another position of its owner
    Layout,  ///< bytes that differ where no field tells: after the last structure, or where the
             ///< structures lie when every field is the same
};

/// One difference.
struct Change {
    ChangeKind kind = ChangeKind::Field;
    /// The structure, as addresses name it: "" for the header, "ability[2]", "effect[1]",
    /// "ability[1].effect[2]"; counted in the first item, except for an added structure, which
    /// is counted in the second.
    std::string place;
    /// The field's name for a Field change ("Price"); what differs for a Layout change ("bytes
    /// after the last structure", "layout"); empty otherwise.
    std::string field;
    /// The values as a modder reads them (shownValue): for a Field or Layout change the first
    /// item's and the second's; an added structure's fields are in `after`, a removed one's in
    /// `before` (structureSummary).
    std::string before;
    std::string after;
    /// The structure's place in the second item when it is not `place`: where a moved structure
    /// went, or where a changed one now lies because of what was added or removed before it.
    std::string placeAfter;
    /// A moved structure's position within its owner in the second item (1-based); 0 otherwise.
    int to = 0;

    /// "ability[2].DiceSides", "Price", "effect[1]".
    std::string address() const;

    friend bool operator==(const Change&, const Change&) = default;
};

/// A changed parameter of an effect read by what it means: one part of it (the damage type of
/// a damage's Param2) as the effect's code means it, where both items give the effect the same
/// code.
struct MeaningChange {
    std::size_t change = 0; ///< the change of the parameter's field in ItemDiff::changes
    std::string place;      ///< the effect, as Change::place names it ("ability[1].effect[2]")
    std::string meaning;    ///< "damage type"
    /// The part's value in the first item and in the second: by its name ("fire"), else its
    /// number.
    std::string before;
    std::string after;

    friend bool operator==(const MeaningChange&, const MeaningChange&) = default;
};

/// The differences of two items.
struct ItemDiff {
    /// In the order the game reads the structures: the header, each ability with its effects,
    /// the equipped effects; within an owner by position.
    std::vector<Change> changes;
    /// The irregularities of each item's structures (its problems but bytes after the last
    /// structure): the structures were compared as the game finds them.
    std::vector<Problem> irregularBefore;
    std::vector<Problem> irregularAfter;
    /// The changed parameters of effects by their meaning, in the order of their changes: each
    /// part of Param1, Param2 or Special that differs, where the code uses the parameter.
    std::vector<MeaningChange> meanings;

    /// True when the two files hold the same bytes: every difference of bytes is a change.
    bool identical() const { return changes.empty(); }
};

/// The differences from the item whose file holds `before` to the one whose file holds
/// `after`. Effect codes are named as `kind` names them; their parameters are read in the
/// meanings of effects::meaningsKind(kind, before, chosen).
ItemDiff diffItems(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                   game::GameKind kind = game::GameKind::Unknown,
                   game::GameKind chosen = game::GameKind::Unknown);

/// One line for a change:
///   Price: 100 -> 250
///   ability[2].DiceSides: 6 -> 8 (now at ability[3])
///   + ability[2].effect[3] (Opcode=12 Target=2 Param1=5 Probability1=100)
///   - effect[1] (Opcode=...)
///   ~ ability[1].effect[2] moved to 1
///   * bytes after the last structure: none -> 12 bytes
std::string changeLine(const Change& change);

/// One line for a changed parameter by its meaning, printed after its field's line:
///   effect[2] damage type: fire -> cold
std::string meaningLine(const MeaningChange& change);

/// The fields of a structure that hold something, as NAME=VALUE pairs in file order with the
/// numbers and names the command line takes ("Opcode=12 Target=2 Param1=5 Probability1=100
/// Resource=SPWI103"): the code always, the fields that tell where other structures lie never.
/// A structure cut off by the end of the file says so.
std::string structureSummary(std::span<const std::uint8_t> file, std::int64_t offset,
                             std::int64_t size, std::span<const FieldRow> rows);

/// The notes of a difference on irregular structures, each item named as given ("the
/// original: ability[2]: reaches past the end of ..."); empty when both items are regular.
std::vector<std::string> irregularityNotes(const ItemDiff& diff, std::string_view beforeName,
                                           std::string_view afterName);

} // namespace varnholt::item
