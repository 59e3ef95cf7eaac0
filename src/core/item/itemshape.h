#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "item/itemdocument.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The shape of an item: its header, its abilities in order, the equipped effects and each
/// ability's effects, as structures rather than as offsets. Structural edits (adding, removing
/// and moving effects and abilities) change the shape; the file is then written anew in the
/// standard layout of the game's own items:
///
///   header | ability[1] .. ability[n] | equipped effects | ability[1]'s effects | .. |
///   ability[n]'s
///
/// with every offset, index and count computed from the shape. An item already in that layout
/// is written back byte for byte, so adding and then removing an effect gives back its file.
/// The order of the effects within an owner is only ever changed by a move: the game applies
/// them in order.
namespace varnholt::item {

using Block = std::vector<std::uint8_t>;

struct ShapeAbility {
    Block header; ///< the 56-byte ability header
    std::vector<Block> effects;

    friend bool operator==(const ShapeAbility&, const ShapeAbility&) = default;
};

struct ItemShape {
    ItemFormat format = ItemFormat::V1;
    Block header; ///< the layout's whole header
    std::vector<ShapeAbility> abilities;
    std::vector<Block> equipped;
    /// What the header gives as the abilities' offset while the item has none (the game reads
    /// no ability then, and items differ): -1 for the end of the file, whatever its length;
    /// otherwise the value the file read held, kept as it was.
    std::int64_t offsetWithoutAbilities = -1;
    /// Bytes after the last structure of the file read: kept after the last effect.
    Block trailing;
    /// The bytes of the file read that no structure owns and that the standard layout has no
    /// place for, in plain words ("12 bytes between the header and the abilities (0x72 to 0x7E)");
    /// they are not written.
    std::vector<std::string> dropped;

    friend bool operator==(const ItemShape&, const ItemShape&) = default;
};

/// Whose effects: the equipped effects (ability 0) or those of ability n (1-based).
struct EffectOwner {
    int ability = 0;

    static EffectOwner equippedEffects() { return {0}; }
    static EffectOwner ofAbility(int n) { return {n}; }
    bool equipped() const { return ability == 0; }
    /// "the equipped effects", "ability[2]".
    std::string text() const;

    friend bool operator==(const EffectOwner&, const EffectOwner&) = default;
};

/// The shape of the item whose file holds `bytes`, or why its shape cannot be changed: not
/// ITM V1; a header, ability or effect that reaches past the end of the file; structures that
/// overlap the header or each other; runs of effects that share blocks. Each refusal names the
/// field and the problem as the problem list does.
Outcome<ItemShape> readShape(std::span<const std::uint8_t> bytes);

/// The bytes of the file of a shape, in the standard layout.
std::vector<std::uint8_t> writeShape(const ItemShape& shape);

/// The length writeShape gives: header + 56 x abilities + 48 x effects + trailing bytes.
std::int64_t shapeLength(const ItemShape& shape);

/// Checks bytes read back from a new file against the shape they were written from: every
/// structure where the standard layout puts it and inside the file, the chain of offsets,
/// indices and counts unbroken, the length, and every byte of every structure equal to the
/// shape's. Empty when all holds; otherwise what failed, first failure first ("ability[2]
/// .effect[1].Param1 is 5 where 7 was written").
std::vector<std::string> checkShape(std::span<const std::uint8_t> bytes, const ItemShape& shape);

/// A new effect block: no code, the owner's usual target and timing (the wearer, while equipped
/// for the equipped effects; the ability's target, at once for an ability's), a probability of
/// 100.
Block blankEffect(EffectOwner owner);
/// A new ability header: a melee attack from the weapon slots at one living target, no
/// projectile, no effects.
Block blankAbility();

/// The structural edits. Positions are 1-based; an insertion at count + 1 appends. Each gives
/// an error (and leaves the shape as it was) for an owner, position or block the shape does not
/// have, a block of the wrong size, or a count the file's 16-bit fields cannot hold.
std::string insertEffect(ItemShape& shape, EffectOwner owner, int at, Block effect);
/// Removes the effects at the positions (any order, each once).
std::string removeEffects(ItemShape& shape, EffectOwner owner, std::vector<int> positions);
/// Moves effect `from` of an owner to position `to` (both 1-based); the others keep their
/// order.
std::string moveEffect(ItemShape& shape, EffectOwner owner, int from, int to);
std::string insertAbility(ShapeAbility ability, ItemShape& shape, int at);
std::string removeAbility(ItemShape& shape, int n);
std::string moveAbility(ItemShape& shape, int from, int to);

/// The count of the effects of an owner, or -1 when the shape has no such owner.
int effectCount(const ItemShape& shape, EffectOwner owner);
/// Effect k (1-based) of an owner, or the refusal an edit would give for that owner or position.
Outcome<Block> effectAt(const ItemShape& shape, EffectOwner owner, int k);
/// Ability n (1-based) with its effects, or the refusal an edit would give for that position.
Outcome<ShapeAbility> abilityAt(const ItemShape& shape, int n);

/// An effect as one line of FIELD=VALUE pairs, every field of the block in file order with its
/// number or name ("Opcode=12 Target=1 ... Resource=SPWI103 ..."): the text copied to the
/// clipboard and taken by the command line.
std::string effectText(std::span<const std::uint8_t> effect);
/// An effect from FIELD=VALUE pairs over a starting block (a blank effect or a copy): every
/// field named is set as the command line's `set` sets it, Param1, Param2 and Special also by
/// the names of their values as the effect's code means them in `kind` (effects::meaningsKind
/// without a game in use: Baldur's Gate II: Enhanced Edition unless chosen). The error names
/// the pair refused.
Outcome<Block> effectFromPairs(Block start, std::span<const std::string> pairs,
                               game::GameKind kind = game::GameKind::Unknown);
/// The effects of a text of effectText lines (blank lines skipped).
Outcome<std::vector<Block>> effectsFromText(std::string_view text);

} // namespace varnholt::item
