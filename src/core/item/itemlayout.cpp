#include "item/itemlayout.h"

#include "bytes/littleendian.h"
#include "item/itemtables.h"

#include <algorithm>
#include <optional>

namespace varnholt::item {

namespace {

/// A number of the header or of an ability, or nothing when its bytes reach past the end.
std::optional<std::int64_t> unsignedAt(std::span<const std::uint8_t> bytes, std::int64_t at,
                                       int width) {
    if (at < 0 || at + width > static_cast<std::int64_t>(bytes.size()))
        return std::nullopt;
    return static_cast<std::int64_t>(le::unsignedOf(bytes, static_cast<std::size_t>(at), width));
}

std::int64_t fieldAt(std::span<const std::uint8_t> bytes, std::int64_t base, const FieldRow& row) {
    return unsignedAt(bytes, base + row.offset, row.width).value_or(0);
}

/// How many of `count` blocks of `size` bytes from `first` start inside the file.
int presentBlocks(std::int64_t first, int count, std::int64_t size, std::int64_t length) {
    if (first >= length)
        return 0;
    return static_cast<int>(std::min<std::int64_t>(count, (length - first + size - 1) / size));
}

/// The problem of the blocks of a run that reach past the end of the file: the first of them
/// is named, and how many follow.
void pastTheEnd(std::vector<Problem>& problems, const std::string& prefix, std::int64_t first,
                int count, std::int64_t size, std::int64_t length) {
    if (count <= 0 || first + count * size <= length)
        return;
    // The first block that does not fit wholly.
    const int whole = static_cast<int>(std::max<std::int64_t>(0, (length - first) / size));
    const int firstBad = whole + 1;
    const std::int64_t at = first + std::int64_t{whole} * size;
    const std::string name = prefix + "[" + std::to_string(firstBad) + "]";
    const std::string file = "the " + std::to_string(length) + "-byte file";
    std::string text;
    if (at < length)
        text = "reaches past the end of " + file + " (" + hexText(at) + " to " +
               hexText(at + size) + ")";
    else
        text = "lies past the end of " + file + " (at " + hexText(at) + ")";
    const auto named = [&](int k) {
        return prefix + "[" + std::to_string(k) + "]";
    };
    if (count == firstBad + 1)
        text += "; so does " + named(count);
    else if (count > firstBad + 1)
        text += "; so do " + named(firstBad + 1) + " to " + named(count);
    problems.push_back({name, text});
}

struct NamedRun {
    std::string owner; ///< the address of the index field
    std::string what;  ///< "the equipped effects", "the effects of ability[2]"
    EffectRun run;
    std::int64_t index = 0;
};

} // namespace

std::string hexText(std::int64_t value) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    auto v = static_cast<std::uint64_t>(value);
    do {
        text.insert(text.begin(), Digits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return "0x" + text;
}

ItemLayout locateStructures(std::span<const std::uint8_t> bytes) {
    ItemLayout layout;
    layout.length = static_cast<std::int64_t>(bytes.size());
    layout.format = formatOfSignature(bytes.first(std::min<std::size_t>(8, bytes.size())));
    layout.headerSize = headerSize(layout.format);
    auto& problems = layout.problems;

    if (layout.format == ItemFormat::NotItem) {
        const auto quoted = [](const LayoutName& l) {
            return "\"" + std::string(l.signature) + "\"";
        };
        problems.push_back(
            {"Signature", "not an item file: it starts with neither " + quoted(ItemLayouts[0]) +
                              ", " + quoted(ItemLayouts[1]) + " nor " + quoted(ItemLayouts[2])});
    }
    const auto header = headerFields(layout.format);
    for (const FieldRow& row : header) {
        if (row.offset + row.width > layout.length) {
            problems.push_back(
                {std::string(row.name), "the file ends at " + std::to_string(layout.length) +
                                            " bytes, inside the " +
                                            std::to_string(layout.headerSize) + "-byte header"});
            break;
        }
    }

    layout.abilitiesOffset = fieldAt(bytes, 0, headerField("AbilitiesOffset"));
    layout.abilityCount = static_cast<int>(fieldAt(bytes, 0, headerField("AbilityCount")));
    layout.effectsOffset = fieldAt(bytes, 0, headerField("EffectsOffset"));
    const std::int64_t equippedIndex = fieldAt(bytes, 0, headerField("EquippedEffectsIndex"));
    layout.equipped.first = layout.effectsOffset + equippedIndex * EffectSize;
    layout.equipped.count =
        static_cast<int>(fieldAt(bytes, 0, headerField("EquippedEffectsCount")));
    layout.equipped.present =
        presentBlocks(layout.equipped.first, layout.equipped.count, EffectSize, layout.length);

    const auto abilityRows = abilityFields(layout.format);
    const FieldRow& countRow = *findField(abilityRows, "EffectCount");
    const FieldRow& indexRow = *findField(abilityRows, "EffectIndex");
    const int abilitiesPresent =
        presentBlocks(layout.abilitiesOffset, layout.abilityCount, AbilitySize, layout.length);
    std::vector<NamedRun> runs;
    runs.push_back(
        {"EquippedEffectsIndex", "the equipped effects", layout.equipped, equippedIndex});
    for (int n = 1; n <= abilitiesPresent; ++n) {
        AbilityPlace place;
        place.offset = layout.abilitiesOffset + std::int64_t{n - 1} * AbilitySize;
        const std::int64_t index = fieldAt(bytes, place.offset, indexRow);
        place.effects.first = layout.effectsOffset + index * EffectSize;
        place.effects.count = static_cast<int>(fieldAt(bytes, place.offset, countRow));
        place.effects.present =
            presentBlocks(place.effects.first, place.effects.count, EffectSize, layout.length);
        layout.abilities.push_back(place);
        const std::string name = "ability[" + std::to_string(n) + "]";
        runs.push_back({name + ".EffectIndex", "the effects of " + name, place.effects, index});
    }

    // The header comes first: a structure that starts inside it overlaps it.
    if (layout.abilityCount > 0 && layout.abilitiesOffset < layout.headerSize)
        problems.push_back({"AbilitiesOffset",
                            "the abilities start at " + hexText(layout.abilitiesOffset) +
                                ", inside the header (0x0 to " + hexText(layout.headerSize) + ")"});
    pastTheEnd(problems, "ability", layout.abilitiesOffset, layout.abilityCount, AbilitySize,
               layout.length);

    const bool anyEffects =
        std::any_of(runs.begin(), runs.end(), [](const NamedRun& r) { return r.run.count > 0; });
    if (anyEffects && layout.effectsOffset < layout.headerSize)
        problems.push_back({"EffectsOffset",
                            "the effect table starts at " + hexText(layout.effectsOffset) +
                                ", inside the header (0x0 to " + hexText(layout.headerSize) + ")"});
    pastTheEnd(problems, "effect", layout.equipped.first, layout.equipped.count, EffectSize,
               layout.length);
    for (std::size_t n = 0; n < layout.abilities.size(); ++n) {
        const EffectRun& run = layout.abilities[n].effects;
        pastTheEnd(problems, "ability[" + std::to_string(n + 1) + "].effect", run.first, run.count,
                   EffectSize, layout.length);
    }

    // The effect table as the runs use it, and the abilities against it.
    std::int64_t tableEnd = layout.effectsOffset;
    for (const NamedRun& r : runs)
        if (r.run.count > 0)
            tableEnd = std::max(tableEnd, r.run.end());
    const std::int64_t abilitiesEnd =
        layout.abilitiesOffset + std::int64_t{layout.abilityCount} * AbilitySize;
    if (layout.abilityCount > 0 && tableEnd > layout.effectsOffset) {
        const std::string table =
            "the effect table (" + hexText(layout.effectsOffset) + " to " + hexText(tableEnd) + ")";
        if (layout.abilitiesOffset >= layout.effectsOffset && layout.abilitiesOffset < tableEnd)
            problems.push_back({"AbilitiesOffset", "the abilities start at " +
                                                       hexText(layout.abilitiesOffset) +
                                                       ", inside " + table});
        else if (layout.abilitiesOffset < tableEnd && abilitiesEnd > layout.effectsOffset)
            problems.push_back(
                {"AbilitiesOffset", "the abilities (" + hexText(layout.abilitiesOffset) + " to " +
                                        hexText(abilitiesEnd) + ") overlap " + table});
    }

    // Runs that share blocks: an edit of one changes the other.
    std::vector<const NamedRun*> sorted;
    for (const NamedRun& r : runs)
        if (r.run.count > 0)
            sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(), [](const NamedRun* a, const NamedRun* b) {
        return a->run.first < b->run.first;
    });
    const NamedRun* reaching = nullptr; // the run so far that reaches furthest
    for (const NamedRun* r : sorted) {
        if (reaching && r->run.first < reaching->run.end()) {
            const std::int64_t from = r->index + 1;
            const std::int64_t to = std::min(r->run.end(), reaching->run.end());
            const std::int64_t last = (to - layout.effectsOffset) / EffectSize;
            const std::string blocks =
                from == last ? "block " + std::to_string(from)
                             : "blocks " + std::to_string(from) + " to " + std::to_string(last);
            problems.push_back({r->owner, r->what + " share " + blocks +
                                              " of the effect table with " + reaching->what});
        }
        if (!reaching || r->run.end() > reaching->run.end())
            reaching = r;
    }

    std::int64_t lastEnd = layout.headerSize;
    if (layout.abilityCount > 0)
        lastEnd = std::max(lastEnd, abilitiesEnd);
    lastEnd = std::max(lastEnd, tableEnd);
    if (lastEnd < layout.length)
        problems.push_back({"file", std::to_string(layout.length - lastEnd) +
                                        " bytes after the last structure (" + hexText(lastEnd) +
                                        " to " + hexText(layout.length) + ")"});
    return layout;
}

} // namespace varnholt::item
