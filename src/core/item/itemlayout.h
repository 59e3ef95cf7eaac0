#pragma once

#include "item/fieldrow.h"
#include "item/itemdocument.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Where the structures of an item lie, found as the game finds them: the abilities at the
/// offset and count of the header's 0x64 and 0x68; the equipped effects at the index and count
/// of 0x6E and 0x70 in the effect table at 0x6A; each ability's effects at its own index and
/// count (0x20 and 0x1E) in the same table. Nothing found is trusted: a block may lie partly or
/// wholly past the end of the file, and blocks may overlap. What lies inside the file is read
/// and edited; each irregularity is named in the layout's problem list.
namespace varnholt::item {

/// Something about an item the game would choke on, or that a modder should know.
struct Problem {
    /// The address of the field (or block) it concerns: "AbilitiesOffset", "ability[2]",
    /// "effect[3].Opcode", "ability[1].effect[2]"; "file" for the file as a whole.
    std::string field;
    /// What is wrong, in plain words.
    std::string text;

    friend bool operator==(const Problem&, const Problem&) = default;
};

/// A run of consecutive effect blocks of the effect table.
struct EffectRun {
    std::int64_t first = 0; ///< where block 1 of the run starts
    int count = 0;          ///< how many blocks the file says the run has
    /// How many blocks, from the first, start inside the file (the rest lie past its end).
    int present = 0;

    /// Where block k (1-based) starts.
    std::int64_t offsetOf(int k) const { return first + std::int64_t{k - 1} * EffectSize; }
    /// One past the last byte of the run.
    std::int64_t end() const { return offsetOf(count + 1); }
};

/// One ability header and its effects.
struct AbilityPlace {
    std::int64_t offset = 0;
    EffectRun effects;
};

/// The structures of one item file.
struct ItemLayout {
    ItemFormat format = ItemFormat::NotItem;
    std::int64_t length = 0;     ///< of the file
    std::int64_t headerSize = 0; ///< of the layout's header
    std::int64_t abilitiesOffset = 0;
    int abilityCount = 0; ///< as the header gives it
    /// The abilities whose first byte lies inside the file, in order (ability[1] first).
    std::vector<AbilityPlace> abilities;
    std::int64_t effectsOffset = 0;
    /// The equipped effects, in the order the game applies them.
    EffectRun equipped;
    /// The structure's irregularities, in the order: header, abilities, effects, overlaps,
    /// bytes after the last structure.
    std::vector<Problem> problems;
};

/// Finds the structures in the bytes of a whole item file. Any bytes are taken: a file shorter
/// than its header has no abilities or effects, and the problem list says why.
ItemLayout locateStructures(std::span<const std::uint8_t> bytes);

/// "0x1A2": an offset as the problem texts write it.
std::string hexText(std::int64_t value);

} // namespace varnholt::item
