/*
 * Keeps the game's items in memory for searching, and rereads only those whose source changed.
 * refresh lists the items, carries over the ones with the same source, reads the others and lays
 * out all their bytes, effects and abilities in three shared blocks. arrange then builds the query
 * views into those blocks and the sorted table of names, which positionOf searches for find and
 * for the next refresh. The views point into the index's own vectors, so they hold only until
 * those change, and arrange must follow such a change.
 */
#include "gameitems/itemindex.h"

#include "game/gamedata.h"
#include "game/restype.h"
#include "item/fieldvalues.h"

#include <algorithm>
#include <optional>

namespace varnholt::game {

namespace {

// The result is a view into `text`, which must outlive it.
std::string_view trimmedBlanks(std::string_view text) {
    const auto blank = [](char c) {
        // Spelled out instead of std::isspace, which depends on the locale and is undefined for a
        // negative char, as bytes above 127 can be.
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A resource name in upper case, packed: names compare without case.
std::optional<PackedName> upperKey(std::string_view name) {
    // A name that does not pack has no key: positionOf cannot find it, so refresh reads such an
    // item anew each time it goes through the list.
    const auto packed = packName(name);
    return packed ? std::optional(upperName(*packed)) : std::nullopt;
}

/// Whether two listings of an item name the same file: the same archive, or the same override
/// file with the same size and modification time.
bool sameSource(const GameResource& a, const GameResource& b) {
    // No bytes are compared: an override file rewritten with the same size and time counts as the
    // same, and what was read before is kept.
    return a.archive == b.archive && a.overrideFile == b.overrideFile &&
           a.overrideSize == b.overrideSize && a.overrideModified == b.overrideModified;
}

/// The item's name as shownName gives it, from the bytes of any item layout (they all hold the
/// two names where ITM V1 does).
std::string nameOf(const GameData& game, std::span<const std::uint8_t> bytes) {
    static const item::FieldRow& identified = item::headerField("IdentifiedName");
    static const item::FieldRow& unidentified = item::headerField("UnidentifiedName");
    ItemSummary names;
    // A field that cannot be read from these bytes counts as NoString.
    names.identifiedName = static_cast<std::uint32_t>(
        item::readNumber(bytes, identified.offset, identified).value_or(NoString));
    names.unidentifiedName = static_cast<std::uint32_t>(
        item::readNumber(bytes, unidentified.offset, unidentified).value_or(NoString));
    return shownName(game, names);
}

} // namespace

std::string whereOf(const GameResource& item) {
    if (item.inOverride())
        return "override";
    std::string where = item.archive;
    std::replace(where.begin(), where.end(), '\\', '/');
    return where;
}

std::string shownName(const GameData& game, const ItemSummary& summary) {
    for (const std::uint32_t strref : {summary.identifiedName, summary.unidentifiedName})
        if (auto text = game.text(strref)) {
            // The identified name goes first. A text of spaces alone, such as "  ", trims to
            // nothing and the next strref is tried.
            const std::string_view name = trimmedBlanks(*text);
            if (name.size() == text->size())
                return std::move(*text);
            if (!name.empty())
                return std::string(name);
        }
    return {};
}

ItemIndex ItemIndex::build(GameData& game) {
    ItemIndex index;
    index.refresh(game);
    return index;
}

bool ItemIndex::refresh(GameData& game) {
    const std::uint64_t generation = game.resources().overrideGeneration();
    // An unchanged generation ends the refresh before anything is listed, and the views given out
    // stay good.
    if (mBuilt && generation == mGeneration)
        return false;
    mGeneration = generation;
    std::vector<GameResource> listed = game.resources().list(restype::Itm);
    std::vector<IndexedItem> items(listed.size());
    // The new block is laid out item after item before the old one goes: a kept item is copied
    // out of the old block, one read is copied from where it was read.
    Block block;
    // First build guesses 512 bytes, 4 effects and 1 ability an item (1000 items reserve 512000
    // bytes); later ones take the old totals. A wrong guess costs only a reallocation, since a
    // Place holds offsets, not pointers.
    block.bytes.reserve(mBuilt ? mBytes.size() : listed.size() * 512);
    block.effects.reserve(mBuilt ? mEffects.size() : listed.size() * 4);
    block.abilities.reserve(mBuilt ? mAbilities.size() : listed.size());
    std::vector<Place> places(listed.size());
    Read read;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto before = mBuilt ? positionOf(listed[i].name) : std::nullopt;
        if (before && sameSource(mItems[*before].resource, listed[i])) {
            items[i] = std::move(mItems[*before]);
            items[i].resource = std::move(listed[i]);
            // The old query's text views may be stale now that its item was moved from, but append
            // takes only its bytes, effects, abilities, format and count, which still lie in the
            // old blocks.
            places[i] = block.append(mQueries[*before]);
            ++kept;
            continue;
        }
        items[i].resource = std::move(listed[i]);
        this->read(items[i], read, game);
        // Copied into the block at once, because `read` is used again for the next item.
        places[i] = block.append(item::QueryItem::of(read.bytes, read.structures));
    }
    // Must come before mItems is replaced, as it needs the old count. Both counts matter: with 3
    // old items, 2 kept of 2 listed means one went, and 2 kept of 3 means one was added or reread.
    const bool changed = !mBuilt || kept != mItems.size() || kept != items.size();
    mBuilt = true;
    mItems = std::move(items);
    // Moving the vectors keeps their memory, which the views name.
    mBytes = std::move(block.bytes);
    mEffects = std::move(block.effects);
    mAbilities = std::move(block.abilities);
    // Until this has run, mQueries still names the old blocks and mByName the old positions.
    arrange(places);
    return changed;
}

ItemIndex::Place ItemIndex::Block::append(const item::QueryItem& item) {
    // The sizes before the inserts are where this item starts: after one item of 100 bytes, the
    // next gets offset 100.
    const Place place{bytes.size(),     item.bytes.size(),     effects.size(), item.effects.size(),
                      abilities.size(), item.abilities.size(), item.format,    item.equippedCount};
    bytes.insert(bytes.end(), item.bytes.begin(), item.bytes.end());
    effects.insert(effects.end(), item.effects.begin(), item.effects.end());
    abilities.insert(abilities.end(), item.abilities.begin(), item.abilities.end());
    return place;
}

void ItemIndex::read(IndexedItem& item, Read& into, GameData& game) {
    ++mReads;
    item.where = whereOf(item.resource);
    item.name.clear();
    item.error.clear();
    into.bytes.clear();
    // An override file too large for an item is not read whole into memory.
    if (item.resource.inOverride() &&
        item.resource.overrideSize > static_cast<std::uintmax_t>(LargestItemFile)) {
        item.error = item.resource.name + ".ITM: larger than 64 MiB: no item file";
    } else if (auto bytes = game.resources().read(item.resource.name, restype::Itm); bytes.ok()) {
        into.bytes = std::move(bytes.value);
    } else {
        item.error = std::move(bytes.error);
    }
    // Done after a failed read too, on empty bytes, so that the structures of the item read before
    // do not stay in `into`.
    into.structures = item::structuresOf(into.bytes);
    if (into.structures.format != ItemFormat::NotItem)
        item.name = nameOf(game, into.bytes);
}

void ItemIndex::arrange(const std::vector<Place>& places) {
    mQueries = {};
    mQueries.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        const IndexedItem& it = mItems[i];
        // Besides the blocks, the view names strings inside mItems, so mItems must already be in
        // its final place.
        mQueries.add({std::span(mBytes).subspan(p.bytes, p.byteCount), p.format, p.equippedCount,
                      std::span(mEffects).subspan(p.effects, p.effectCount),
                      std::span(mAbilities).subspan(p.abilities, p.abilityCount), it.resource.name,
                      it.name, it.where});
    }
    mByName.clear();
    mByName.reserve(mItems.size());
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (const auto key = upperKey(mItems[i].resource.name))
            mByName.emplace_back(*key, i);
    // Pairs sort by key, then by position, which is the order positionOf's binary search relies
    // on.
    std::sort(mByName.begin(), mByName.end());
}

std::optional<std::size_t> ItemIndex::positionOf(std::string_view name) const {
    const auto key = upperKey(name);
    if (!key)
        return std::nullopt;
    // Position 0 is the lowest a pair can hold, so this lands on the first entry with the key, or
    // where it would stand.
    const auto it =
        std::lower_bound(mByName.begin(), mByName.end(), std::pair(*key, std::size_t{0}));
    if (it == mByName.end() || it->first != *key)
        return std::nullopt;
    return it->second;
}

const IndexedItem* ItemIndex::find(std::string_view name) const {
    // The pointer goes into mItems and is good until a refresh replaces the list.
    const auto at = positionOf(name);
    return at ? &mItems[*at] : nullptr;
}

std::vector<std::size_t> ItemIndex::matching(const item::ItemQuery& query,
                                             const GameData& game) const {
    // Searches the items as the last refresh left them; texts are looked up in the game by strref,
    // as the index stores none but the shown names.
    return query.matching(mQueries, [&game](std::uint32_t strref) { return game.text(strref); });
}

} // namespace varnholt::game
