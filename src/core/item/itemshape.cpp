/*
 * Turns an item file into blocks of bytes, one per structure, so that effects and abilities can be
 * added, removed and moved without touching offsets by hand. readShape copies the header,
 * abilities and effects out of the places locateStructures finds, the edits work on the vectors of
 * ItemShape, and writeShape lays the blocks end to end and computes the offsets, indices and
 * counts again. checkShape then reads the new bytes by their own offsets and compares them with
 * the shape. The edits check their arguments before changing anything and return an empty string
 * on success. The last functions turn one effect block into a line of text and back.
 */
#include "item/itemshape.h"

#include "bytes/littleendian.h"
#include "effects/effectmeaning.h"
#include "item/effectedits.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"
#include "item/itemtables.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

namespace varnholt::item {

namespace {

/// The 16-bit counts and indices of the header and the abilities hold at most this many.
constexpr std::int64_t MostIn16Bits = 0xFFFF;

// The pointer from findField is used without a check, so the name must be one the V1 table holds.
// The callers pass fixed names.
const FieldRow& abilityRow(std::string_view name) {
    return *findField(abilityFields(ItemFormat::V1), name);
}
const FieldRow& effectRow(std::string_view name) {
    return *findField(effectFields(ItemFormat::V1), name);
}

// Row offsets count from the start of a structure, and `at` is where that structure starts in the
// bytes. The callers here hold one structure per block, so they pass 0.
void putNumber(Block& bytes, std::int64_t at, const FieldRow& row, std::int64_t value) {
    le::put(bytes, static_cast<std::size_t>(at + row.offset), row.width, value);
}

// Copies the range without checking it, so it must lie inside the bytes. A size of 0 gives an
// empty block.
Block slice(std::span<const std::uint8_t> bytes, std::int64_t at, std::int64_t size) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    return Block(first, first + static_cast<std::ptrdiff_t>(size));
}

// Effects of all owners share one run of blocks in the file, so the 16-bit limit is measured
// against this sum and not against one owner's count.
int totalEffects(const ItemShape& shape) {
    std::size_t total = shape.equipped.size();
    for (const ShapeAbility& ability : shape.abilities)
        total += ability.effects.size();
    return static_cast<int>(total);
}

/// The effects of an owner (const or not, as the shape is); null when the shape has none.
template <class Shape>
auto effectsOf(Shape& shape, EffectOwner owner) -> decltype(&shape.equipped) {
    if (owner.equipped())
        return &shape.equipped;
    // Abilities are numbered from 1, so ability 1 is element 0 below. A negative number also ends
    // here, as only 0 means the equipped effects.
    if (owner.ability < 1 || owner.ability > static_cast<int>(shape.abilities.size()))
        return nullptr;
    return &shape.abilities[static_cast<std::size_t>(owner.ability - 1)].effects;
}

// Only 1 takes the singular: "0 bytes", "1 byte", "12 bytes".
std::string countText(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

/// "there are 3 equipped effects", "ability[2] has 1 effect".
std::string countPhrase(EffectOwner owner, std::size_t count) {
    const std::string n = std::to_string(count);
    if (owner.equipped())
        return count == 1 ? "there is 1 equipped effect" : "there are " + n + " equipped effects";
    return owner.text() + " has " + n + (count == 1 ? " effect" : " effects");
}

// With two abilities, asking for the third gives "the item has no ability[3] (it has 2
// abilities)".
std::string noAbility(const ItemShape& shape, int n) {
    return "the item has no ability[" + std::to_string(n) + "] (it has " +
           countText(static_cast<std::int64_t>(shape.abilities.size()), "ability", "abilities") +
           ")";
}

std::string noPosition(EffectOwner owner, int k, std::size_t count) {
    return "no effect " + std::to_string(k) + ": " + countPhrase(owner, count);
}

/// A byte range of the file that a structure owns.
struct Owned {
    enum class Part { Header, Abilities, Effects };
    // The range is half open: `to` is the first byte after the structure, so two structures that
    // touch have equal `to` and `from` and leave no gap.
    std::int64_t from = 0;
    std::int64_t to = 0;
    Part part = Part::Header;
    /// Whose effects: 0 the equipped ones, n those of ability n.
    int owner = 0;

    /// Its name for the texts of dropped bytes, made only for those.
    std::string name() const {
        switch (part) {
        case Part::Header:
            return "the header";
        case Part::Abilities:
            return "the abilities";
        case Part::Effects:
            break;
        }
        return owner == 0 ? "the equipped effects"
                          : "the effects of ability[" + std::to_string(owner) + "]";
    }
};

/// The first field of a structure whose bytes differ between the two, skipping the fields that
/// tell where structures lie; empty when all agree.
std::string firstDifference(std::span<const std::uint8_t> got, std::int64_t at,
                            std::span<const std::uint8_t> meant, std::span<const FieldRow> rows,
                            const std::string& prefix) {
    // `got` is a whole file in which the structure starts at `at`, while `meant` is the structure
    // alone. The same row is therefore read at at + offset in one and at offset in the other.
    for (const FieldRow& row : rows) {
        // The shape's blocks still hold the offsets, indices and counts they were read with, and
        // writeShape sets new ones only in its copies. Comparing these rows would report
        // differences after a correct write; checkShape tests the values apart from this.
        if (row.layout)
            continue;
        const auto a = got.subspan(static_cast<std::size_t>(at + row.offset),
                                   static_cast<std::size_t>(row.width));
        const auto b = meant.subspan(static_cast<std::size_t>(row.offset),
                                     static_cast<std::size_t>(row.width));
        if (!std::equal(a.begin(), a.end(), b.begin()))
            return prefix + std::string(row.name) + " is " + shownValue(got, at + row.offset, row) +
                   " where " + shownValue(meant, row.offset, row) + " was written";
    }
    return {};
}

/// Where the header puts the abilities: behind itself, or while there are none where the item
/// read had it.
std::int64_t abilitiesOffsetOf(const ItemShape& shape) {
    // With a 114-byte header, two equipped effects and no ability or trailing bytes, -1 gives 114
    // + 2 x 48 = 210, the end of the file. A stored value of 114 stays 114 however many effects
    // are added.
    if (!shape.abilities.empty())
        return static_cast<std::int64_t>(shape.header.size());
    return shape.offsetWithoutAbilities < 0 ? shapeLength(shape) : shape.offsetWithoutAbilities;
}

} // namespace

std::string EffectOwner::text() const {
    return equipped() ? "the equipped effects" : "ability[" + std::to_string(ability) + "]";
}

Outcome<ItemShape> readShape(std::span<const std::uint8_t> bytes) {
    using Result = Outcome<ItemShape>;
    // All places come from this one reading of the layout. The code below copies blocks from them
    // and does not follow the file's offsets again.
    const ItemLayout layout = locateStructures(bytes);
    if (layout.format != ItemFormat::V1) {
        if (layout.format == ItemFormat::NotItem)
            return Result::failure("not an item file (ITM V1): its shape cannot be changed");
        return Result::failure(std::string(layout.format == ItemFormat::V11
                                               ? "an item of another game's layout "
                                                 "(ITM V1.1)"
                                               : "an item of another game's layout "
                                                 "(ITM V2.0)") +
                               ": its effects and abilities are not added or removed here");
    }
    // The slices below trust the places in the layout, so any problem with a field stops the
    // reading here. Problems filed under "file" do not name a structure's field and are let
    // through.
    for (const Problem& problem : layout.problems)
        if (problem.field != "file")
            return Result::failure(problem.field + ": " + problem.text +
                                   "; the item's shape is changed only once that is mended");

    ItemShape shape;
    shape.format = layout.format;
    // An offset equal to the file's length is left as -1, so that it moves with the end when
    // effects are added. Any other value is kept, so that an unedited item gets back the offset it
    // had.
    if (layout.abilityCount == 0 && layout.abilitiesOffset != layout.length)
        shape.offsetWithoutAbilities = layout.abilitiesOffset;
    shape.header = slice(bytes, 0, layout.headerSize);
    std::vector<Owned> owned;
    // Room for one run of effects per ability, plus the header, the equipped effects and the table
    // of abilities.
    owned.reserve(layout.abilities.size() + 3);
    owned.push_back({0, layout.headerSize, Owned::Part::Header});
    // Copies one owner's effects and records the bytes they take. An empty run is not recorded: it
    // owns no bytes, and its start would otherwise count as a structure when gaps are looked for.
    const auto run = [&](const EffectRun& effects, int owner) {
        std::vector<Block> blocks;
        blocks.reserve(static_cast<std::size_t>(std::max(effects.count, 0)));
        for (int k = 1; k <= effects.count; ++k)
            blocks.push_back(slice(bytes, effects.offsetOf(k), EffectSize));
        if (effects.count > 0)
            owned.push_back({effects.first, effects.end(), Owned::Part::Effects, owner});
        return blocks;
    };
    shape.equipped = run(layout.equipped, 0);
    shape.abilities.reserve(layout.abilities.size());
    // The layout's abilities are taken in order, so n + 1 is the number the ability has in
    // messages and in EffectOwner.
    for (std::size_t n = 0; n < layout.abilities.size(); ++n) {
        const AbilityPlace& place = layout.abilities[n];
        ShapeAbility ability;
        ability.header = slice(bytes, place.offset, AbilitySize);
        ability.effects = run(place.effects, static_cast<int>(n) + 1);
        shape.abilities.push_back(std::move(ability));
    }
    // The ability headers lie side by side, so they are recorded as one range. Without abilities
    // there is no range, whatever offset the header gives.
    if (layout.abilityCount > 0)
        owned.push_back({layout.abilitiesOffset,
                         layout.abilitiesOffset + std::int64_t{layout.abilityCount} * AbilitySize,
                         Owned::Part::Abilities});

    // What no structure owns: between structures it has no place in the new layout; after the
    // last one it stays after the last effect.
    std::sort(owned.begin(), owned.end(),
              [](const Owned& a, const Owned& b) { return a.from < b.from; });
    // A sweep over the sorted ranges, with `end` the furthest byte owned so far. If the header
    // ends at 114 and the abilities start at 126, the gap is reported as 12 bytes between the two.
    std::int64_t end = 0;
    const Owned* before = nullptr;
    for (const Owned& part : owned) {
        if (before && part.from > end)
            shape.dropped.push_back(countText(part.from - end, "byte", "bytes") + " between " +
                                    before->name() + " and " + part.name() + " (" + hexText(end) +
                                    " to " + hexText(part.from) + ")");
        // `end` only moves forward, and `before` names the structure that reaches it. The pointer
        // stays valid because `owned` is neither sorted nor extended after this point.
        if (!before || part.to > end) {
            end = part.to;
            before = &part;
        }
    }
    // When the last structure reaches the end of the file, the size is 0 and `trailing` is empty.
    shape.trailing = slice(bytes, end, layout.length - end);
    return Result::success(std::move(shape));
}

// Abilities and effects are counted by their fixed sizes and not by their blocks, so the sum is
// right only while the blocks are 56 and 48 bytes long, which the insertions check. A 114-byte
// header, one ability and three effects give 114 + 56 + 144 = 314.
std::int64_t shapeLength(const ItemShape& shape) {
    return static_cast<std::int64_t>(shape.header.size()) +
           static_cast<std::int64_t>(shape.abilities.size()) * AbilitySize +
           std::int64_t{totalEffects(shape)} * EffectSize +
           static_cast<std::int64_t>(shape.trailing.size());
}

std::vector<std::uint8_t> writeShape(const ItemShape& shape) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(shapeLength(shape)));
    // The fields are set in a copy, so the shape keeps the header as it was read and can be
    // written again after further edits.
    Block header = shape.header;
    const auto headerSize = static_cast<std::int64_t>(header.size());
    const auto abilities = static_cast<std::int64_t>(shape.abilities.size());
    putNumber(header, 0, headerField("AbilitiesOffset"), abilitiesOffsetOf(shape));
    putNumber(header, 0, headerField("AbilityCount"), abilities);
    putNumber(header, 0, headerField("EffectsOffset"), headerSize + abilities * AbilitySize);
    // The equipped effects are written first of all effects, so their index is 0 even when there
    // are none.
    putNumber(header, 0, headerField("EquippedEffectsIndex"), 0);
    putNumber(header, 0, headerField("EquippedEffectsCount"),
              static_cast<std::int64_t>(shape.equipped.size()));
    out.insert(out.end(), header.begin(), header.end());

    // The index of the next owner's first effect. With 2 equipped effects and abilities of 3 and 1
    // effects, the abilities get the indices 2 and 5. An ability without effects gets the index at
    // which the next owner starts.
    auto index = static_cast<std::int64_t>(shape.equipped.size());
    for (const ShapeAbility& ability : shape.abilities) {
        Block bytes = ability.header;
        const auto count = static_cast<std::int64_t>(ability.effects.size());
        putNumber(bytes, 0, abilityRow("EffectCount"), count);
        putNumber(bytes, 0, abilityRow("EffectIndex"), index);
        index += count;
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    // The effects must follow in the order in which the indices were counted above: equipped
    // first, then ability by ability. Any other order would give owners each other's effects.
    for (const Block& effect : shape.equipped)
        out.insert(out.end(), effect.begin(), effect.end());
    for (const ShapeAbility& ability : shape.abilities)
        for (const Block& effect : ability.effects)
            out.insert(out.end(), effect.begin(), effect.end());
    out.insert(out.end(), shape.trailing.begin(), shape.trailing.end());
    return out;
}

// Works in stages, from the length and layout to the offsets and counts and then the bytes. Each
// stage relies on the one before, so failures end the check before the next stage can read from
// wrong places.
std::vector<std::string> checkShape(std::span<const std::uint8_t> bytes, const ItemShape& shape) {
    std::vector<std::string> failures;
    const auto length = static_cast<std::int64_t>(bytes.size());
    const std::int64_t meantLength = shapeLength(shape);
    if (length != meantLength)
        failures.push_back("the file is " + std::to_string(length) + " bytes long where " +
                           std::to_string(meantLength) + " were written");

    // The new file is read as the game reads any item, by its own offsets and counts.
    const ItemLayout layout = locateStructures(bytes);
    const auto headerSize = static_cast<std::int64_t>(shape.header.size());
    // Later steps read with the field tables of the shape's format and offsets behind its header,
    // so nothing more can be compared once either differs.
    if (layout.format != shape.format || layout.headerSize != headerSize) {
        failures.push_back("the file is no longer an item of its layout");
        return failures;
    }
    for (const Problem& problem : layout.problems) {
        // Trailing bytes were written on purpose, so a problem filed under "file" is expected when
        // the shape has some. Without them it counts as a failure like the rest.
        const bool keptTail = problem.field == "file" && !shape.trailing.empty();
        if (!keptTail)
            failures.push_back(problem.field + ": " + problem.text);
    }
    if (!failures.empty())
        return failures;

    const auto abilities = static_cast<std::int64_t>(shape.abilities.size());
    // Only records a mismatch and goes on, so one pass can report several wrong values.
    const auto expect = [&](std::string what, std::int64_t got, std::int64_t meant) {
        if (got != meant)
            failures.push_back(what + " is " + std::to_string(got) + " where " +
                               std::to_string(meant) + " was meant");
    };
    expect("AbilitiesOffset", layout.abilitiesOffset, abilitiesOffsetOf(shape));
    expect("AbilityCount", layout.abilityCount, abilities);
    expect("EffectsOffset", layout.effectsOffset, headerSize + abilities * AbilitySize);
    // The layout holds byte positions, so the index is worked out from them: a run that starts 96
    // bytes after EffectsOffset has index 96 / 48 = 2.
    expect("EquippedEffectsIndex", (layout.equipped.first - layout.effectsOffset) / EffectSize, 0);
    expect("EquippedEffectsCount", layout.equipped.count,
           static_cast<std::int64_t>(shape.equipped.size()));
    // The chain: each owner's effects start where the previous owner's end.
    std::int64_t next = layout.equipped.end();
    // The loop stops at the shorter list, because a wrong AbilityCount has been noted above but
    // has not ended the check yet.
    for (std::size_t n = 0; n < layout.abilities.size() && n < shape.abilities.size(); ++n) {
        const EffectRun& run = layout.abilities[n].effects;
        const std::string name = "ability[" + std::to_string(n + 1) + "]";
        expect(name + ".EffectCount", run.count,
               static_cast<std::int64_t>(shape.abilities[n].effects.size()));
        expect(name + ".EffectIndex", (run.first - layout.effectsOffset) / EffectSize,
               (next - layout.effectsOffset) / EffectSize);
        // Goes on from where the file itself ends this run, so the next index is measured against
        // what was found and not against what was meant.
        next = run.first + std::int64_t{run.count} * EffectSize;
    }
    // Past this point the layout is indexed with the shape's counts. That is within bounds only
    // because equal counts were established above.
    if (!failures.empty())
        return failures;

    // Every byte of every structure as it was meant.
    const auto compare = [&](std::int64_t at, const Block& meant, std::span<const FieldRow> rows,
                             const std::string& prefix) {
        // One entry per structure at most, since firstDifference stops at the first field that
        // differs.
        std::string difference = firstDifference(bytes, at, meant, rows, prefix);
        if (!difference.empty())
            failures.push_back(std::move(difference));
    };
    compare(0, shape.header, headerFields(shape.format), "");
    const auto effects = effectFields(shape.format);
    for (std::size_t k = 0; k < shape.equipped.size(); ++k)
        compare(layout.equipped.offsetOf(static_cast<int>(k + 1)), shape.equipped[k], effects,
                "effect[" + std::to_string(k + 1) + "].");
    for (std::size_t n = 0; n < shape.abilities.size(); ++n) {
        const std::string name = "ability[" + std::to_string(n + 1) + "]";
        compare(layout.abilities[n].offset, shape.abilities[n].header, abilityFields(shape.format),
                name + ".");
        for (std::size_t k = 0; k < shape.abilities[n].effects.size(); ++k)
            compare(layout.abilities[n].effects.offsetOf(static_cast<int>(k + 1)),
                    shape.abilities[n].effects[k], effects,
                    name + ".effect[" + std::to_string(k + 1) + "].");
    }
    // The last bytes of the file, as many as the shape's trailing ones. The minimum keeps the
    // subtraction from going below zero, and the comparison below also fails when the sizes
    // differ.
    const auto tail = bytes.subspan(bytes.size() - std::min(bytes.size(), shape.trailing.size()));
    if (!std::equal(tail.begin(), tail.end(), shape.trailing.begin(), shape.trailing.end()))
        failures.push_back(
            "the " + countText(static_cast<std::int64_t>(shape.trailing.size()), "byte", "bytes") +
            " after the last effect are not those of the item");
    return failures;
}

// Starts from 48 zero bytes, so the fields not set below, Opcode among them, are 0.
Block blankEffect(EffectOwner owner) {
    Block effect(EffectSize, 0);
    // The wearer while the item is equipped; an ability's effect goes to the ability's target
    // at once.
    putNumber(effect, 0, effectRow("Target"), owner.equipped() ? 1 : 2);
    putNumber(effect, 0, effectRow("TimingMode"), owner.equipped() ? 2 : 0);
    putNumber(effect, 0, effectRow("Probability1"), 100);
    return effect;
}

// The effect count and index stay 0 here; writeShape sets both from the effects the ability holds
// when the file is written.
Block blankAbility() {
    Block ability(AbilitySize, 0);
    putNumber(ability, 0, abilityRow("AttackType"), 1);
    putNumber(ability, 0, abilityRow("Location"), 1);
    putNumber(ability, 0, abilityRow("TargetType"), 1);
    putNumber(ability, 0, abilityRow("Range"), 1);
    return ability;
}

int effectCount(const ItemShape& shape, EffectOwner owner) {
    const auto* effects = effectsOf(shape, owner);
    return effects ? static_cast<int>(effects->size()) : -1;
}

Outcome<Block> effectAt(const ItemShape& shape, EffectOwner owner, int k) {
    const auto* effects = effectsOf(shape, owner);
    // The owner is checked before the position, because without an owner there is no count to
    // check `k` against or to name in the message.
    if (!effects)
        return Outcome<Block>::failure(noAbility(shape, owner.ability));
    if (k < 1 || k > static_cast<int>(effects->size()))
        return Outcome<Block>::failure(noPosition(owner, k, effects->size()));
    return Outcome<Block>::success((*effects)[static_cast<std::size_t>(k - 1)]);
}

Outcome<ShapeAbility> abilityAt(const ItemShape& shape, int n) {
    if (n < 1 || n > static_cast<int>(shape.abilities.size()))
        return Outcome<ShapeAbility>::failure(noAbility(shape, n));
    return Outcome<ShapeAbility>::success(shape.abilities[static_cast<std::size_t>(n - 1)]);
}

std::string insertEffect(ItemShape& shape, EffectOwner owner, int at, Block effect) {
    std::vector<Block>* effects = effectsOf(shape, owner);
    if (!effects)
        return noAbility(shape, owner.ability);
    if (effect.size() != EffectSize)
        return "an effect block is 48 bytes, not " + std::to_string(effect.size());
    // An owner with three effects takes the positions 1 to 4. Inserting at 2 moves the old effects
    // 2 and 3 to 3 and 4, and 4 appends.
    if (at < 1 || at > static_cast<int>(effects->size()) + 1)
        return countPhrase(owner, effects->size()) + ": a new one goes at a position from 1 to " +
               std::to_string(effects->size() + 1);
    // The total of the whole item counts, since an ability's index runs through the effects of all
    // owners before it. An item with 65534 effects takes one more; one with 65535 takes none.
    if (totalEffects(shape) + 1 > MostIn16Bits)
        return "the item has " + std::to_string(totalEffects(shape)) +
               " effects, as many as its 16-bit counts and indices hold";
    effects->insert(effects->begin() + (at - 1), std::move(effect));
    return {};
}

std::string removeEffects(ItemShape& shape, EffectOwner owner, std::vector<int> positions) {
    std::vector<Block>* effects = effectsOf(shape, owner);
    if (!effects)
        return noAbility(shape, owner.ability);
    // `positions` is the function's own copy, so sorting leaves the caller's list alone. Sorted,
    // equal positions lie side by side, which is what the search for duplicates needs.
    std::sort(positions.begin(), positions.end());
    if (std::adjacent_find(positions.begin(), positions.end()) != positions.end())
        return "effect " + std::to_string(*std::adjacent_find(positions.begin(), positions.end())) +
               " is named twice";
    // All positions are checked before the first is erased, so a refusal leaves the shape whole.
    for (int k : positions)
        if (k < 1 || k > static_cast<int>(effects->size()))
            return noPosition(owner, k, effects->size());
    // Erases from the highest position down, so the lower ones still mean what the caller meant.
    // For 2 and 4 of five effects, erasing 2 first would make position 4 the old fifth effect.
    for (auto k = positions.rbegin(); k != positions.rend(); ++k)
        effects->erase(effects->begin() + (*k - 1));
    return {};
}

std::string moveEffect(ItemShape& shape, EffectOwner owner, int from, int to) {
    std::vector<Block>* effects = effectsOf(shape, owner);
    if (!effects)
        return noAbility(shape, owner.ability);
    const int count = static_cast<int>(effects->size());
    if (from < 1 || from > count)
        return noPosition(owner, from, effects->size());
    if (to < 1 || to > count)
        return noPosition(owner, to, effects->size());
    // `to` is the position in the finished list: moving 1 to 3 in A B C D gives B C A D. After the
    // erase one fewer effect is left, so `to` equal to the count appends, and `to` equal to `from`
    // puts the effect back.
    Block moved = std::move((*effects)[static_cast<std::size_t>(from - 1)]);
    effects->erase(effects->begin() + (from - 1));
    effects->insert(effects->begin() + (to - 1), std::move(moved));
    return {};
}

std::string insertAbility(ShapeAbility ability, ItemShape& shape, int at) {
    const auto count = static_cast<int>(shape.abilities.size());
    if (ability.header.size() != AbilitySize)
        return "an ability header is 56 bytes, not " + std::to_string(ability.header.size());
    // The effects come in with the ability and do not pass through insertEffect, so their sizes
    // are checked here. shapeLength and the written offsets count 48 bytes for each.
    for (const Block& effect : ability.effects)
        if (effect.size() != EffectSize)
            return "an effect block is 48 bytes, not " + std::to_string(effect.size());
    if (at < 1 || at > count + 1)
        return "the item has " + countText(count, "ability", "abilities") +
               ": a new one goes at a position from 1 to " + std::to_string(count + 1);
    if (count + 1 > MostIn16Bits)
        return "the item has " + std::to_string(count) +
               " abilities, as many as its 16-bit count holds";
    // The ability brings all its effects at once, so the sum is tested: 65530 effects in the item
    // and 6 in the ability are refused, 5 are accepted.
    if (totalEffects(shape) + static_cast<std::int64_t>(ability.effects.size()) > MostIn16Bits)
        return "the item would have " +
               std::to_string(totalEffects(shape) + static_cast<int>(ability.effects.size())) +
               " effects; its 16-bit counts and indices hold at most 65535";
    shape.abilities.insert(shape.abilities.begin() + (at - 1), std::move(ability));
    return {};
}

std::string removeAbility(ItemShape& shape, int n) {
    if (n < 1 || n > static_cast<int>(shape.abilities.size()))
        return noAbility(shape, n);
    // The ability's effects go with it, and the abilities behind it move down by one number. When
    // it was the last one, the header's offset comes from offsetWithoutAbilities again.
    shape.abilities.erase(shape.abilities.begin() + (n - 1));
    return {};
}

std::string moveAbility(ItemShape& shape, int from, int to) {
    const int count = static_cast<int>(shape.abilities.size());
    // Both positions are checked before the ability is taken out, so a refused move changes
    // nothing.
    for (int n : {from, to})
        if (n < 1 || n > count)
            return noAbility(shape, n);
    // The effects travel inside the ability, so writeShape also puts them at their new place among
    // the effects and renumbers the indices.
    ShapeAbility moved = std::move(shape.abilities[static_cast<std::size_t>(from - 1)]);
    shape.abilities.erase(shape.abilities.begin() + (from - 1));
    shape.abilities.insert(shape.abilities.begin() + (to - 1), std::move(moved));
    return {};
}

std::string effectText(std::span<const std::uint8_t> effect) {
    std::string text;
    for (const FieldRow& row : effectFields(ItemFormat::V1)) {
        std::string value;
        // Rows that hold a number give one here; the others are read as text in the branch below.
        if (const auto number = readNumber(effect, row.offset, row)) {
            value = std::to_string(*number);
        } else {
            // A name is written only when it reads back as it is; the bytes below carry any
            // other.
            const auto chars = readText(effect, row.offset, row);
            const auto parsed = parseValue(row, chars.value_or(""));
            // The text goes through parseValue and back, and a pair is left out when the result is
            // not the same text. Otherwise effectFromPairs could refuse the line or store a
            // different name.
            if (!chars || !parsed.ok() || readText(parsed.value, 0, row) != chars)
                continue;
            value = *chars;
        }
        if (!text.empty())
            text += ' ';
        text += std::string(row.name) + '=' + value;
    }
    // The block's own bytes, so that a copy is exact whatever the fields hold.
    static constexpr char Digits[] = "0123456789ABCDEF";
    text += " Bytes=";
    // Two digits a byte, the high half first, so 0x1F becomes "1F" and a block of 48 bytes gives
    // 96 digits.
    for (std::uint8_t byte : effect) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

// Applies the pairs in three steps whatever their order in the list: Bytes, then Opcode, then the
// other fields. `start` is the function's own block, so an error midway leaves nothing half
// changed for the caller.
Outcome<Block> effectFromPairs(Block start, std::span<const std::string> pairs,
                               game::GameKind kind) {
    using Result = Outcome<Block>;
    if (start.size() != EffectSize)
        return Result::failure("an effect block is 48 bytes, not " + std::to_string(start.size()));
    const auto rows = effectFields(ItemFormat::V1);
    // The block's bytes first, then the fields: a field that says what the bytes already hold
    // leaves them as they are (a name's bytes after its end stay).
    std::vector<std::pair<const FieldRow*, std::string_view>> fields;
    for (const std::string& pair : pairs) {
        // The first equals sign divides the pair, so a value may contain further ones. A pair that
        // begins with the sign has no name and is refused.
        const auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0)
            return Result::failure("\"" + pair + "\": give a field as NAME=VALUE");
        const std::string_view name = std::string_view(pair).substr(0, equals);
        const std::string_view value = std::string_view(pair).substr(equals + 1);
        // Bytes is not a field of the table, so it is matched here, in any mix of capitals, before
        // the name is looked up.
        if (name.size() == 5 && std::equal(name.begin(), name.end(), "bytes", [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
            if (value.size() != 2 * EffectSize)
                return Result::failure("\"" + pair + "\": an effect's bytes are 96 hex digits");
            for (std::size_t k = 0; k < EffectSize; ++k) {
                const std::string digits(value.substr(2 * k, 2));
                // Both characters are tested first because std::stoul would accept a sign or a
                // leading space, as in "+5", and throws when it finds no digit.
                if (!std::isxdigit(static_cast<unsigned char>(digits[0])) ||
                    !std::isxdigit(static_cast<unsigned char>(digits[1])))
                    return Result::failure("\"" + pair + "\": an effect's bytes are hex digits");
                start[k] = static_cast<std::uint8_t>(std::stoul(digits, nullptr, 16));
            }
            continue;
        }
        const FieldRow* row = findField(rows, name);
        if (!row)
            return Result::failure("no field \"" + std::string(name) + "\" in an effect");
        // The value is a view into the caller's string and not a copy, so `pairs` must stay
        // unchanged until the fields are applied.
        fields.emplace_back(row, value);
    }
    // The code first: a parameter given by the names of its values is read as the new code
    // means it.
    std::stable_partition(fields.begin(), fields.end(),
                          [](const auto& field) { return field.first->name == "Opcode"; });
    const game::GameKind meanings = effects::meaningsKind(game::GameKind::Unknown, {}, kind);
    for (const auto& [row, value] : fields) {
        auto bytes = parseValue(*row, value);
        // The plain reading of a value comes first. Names of values are tried only when it fails,
        // so a number is never looked up as a name.
        if (!bytes.ok()) {
            const auto slot = slotOfField(row->name);
            const FieldRow& opcode = *findField(rows, "Opcode");
            // Read from the block being built, where an Opcode given in the same call is already
            // set. An effect changed to a new code therefore reads its parameter names by that
            // code.
            const auto code = readNumber(start, opcode.offset, opcode);
            const effects::EffectCode* meaning =
                slot && code ? effects::describe(static_cast<std::uint32_t>(*code), meanings)
                             : nullptr;
            const auto number =
                meaning ? parameterFromNames(*meaning, *slot, row->name, value) : std::nullopt;
            // No meaning, or none that applies to this field, leaves the first error standing. A
            // lookup that was made and failed gives its own error instead.
            if (!number)
                return Result::failure(bytes.error); // it names the field and the value
            if (!number->ok())
                return Result::failure(number->error);
            bytes.value = le::bytesOf(number->value, row->width);
        }
        // Numbers are compared as numbers and names as text, each read back through its row. Only
        // a real difference is copied in, so the pairs of an effectText line leave the block from
        // its Bytes as it is.
        const bool same =
            readNumber(start, row->offset, *row)
                ? readNumber(start, row->offset, *row) == readNumber(bytes.value, 0, *row)
                : readText(start, row->offset, *row) == readText(bytes.value, 0, *row);
        if (!same)
            std::copy(bytes.value.begin(), bytes.value.end(),
                      start.begin() + static_cast<std::ptrdiff_t>(row->offset));
    }
    return Result::success(std::move(start));
}

Outcome<std::vector<Block>> effectsFromText(std::string_view text) {
    using Result = Outcome<std::vector<Block>>;
    std::vector<Block> effects;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank lines are counted too, so the number in an error is the line's place in the text.
        ++number;
        std::istringstream words(line);
        // Splits at white space, so each word is one pair, and a carriage return at the end of a
        // line is dropped with it.
        std::vector<std::string> pairs{std::istream_iterator<std::string>(words),
                                       std::istream_iterator<std::string>()};
        if (pairs.empty())
            continue;
        // Each line starts from a fresh equipped effect, so fields it leaves out get those
        // defaults and nothing carries over from the line above. A line with Bytes replaces the
        // whole block.
        auto effect = effectFromPairs(blankEffect(EffectOwner::equippedEffects()), pairs);
        // One bad line refuses the whole text, so the caller never gets only a part of the
        // effects.
        if (!effect.ok())
            return Result::failure("line " + std::to_string(number) + ": " + effect.error);
        effects.push_back(std::move(effect.value));
    }
    if (effects.empty())
        return Result::failure("the text holds no effect");
    return Result::success(std::move(effects));
}

} // namespace varnholt::item
