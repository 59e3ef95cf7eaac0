#include "game/itemindex.h"

#include "game/gamedata.h"
#include "game/restype.h"
#include "item/fieldvalues.h"

#include <algorithm>

namespace varnholt::game {

namespace {

std::string upperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return upper;
}

std::string_view trimmedBlanks(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// Whether two listings of an item name the same file: the same archive, or the same override
/// file with the same size and modification time.
bool sameSource(const GameResource& a, const GameResource& b) {
    return a.archive == b.archive && a.overrideFile == b.overrideFile &&
           a.overrideSize == b.overrideSize && a.overrideModified == b.overrideModified;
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
        if (const auto text = game.text(strref)) {
            const std::string_view name = trimmedBlanks(*text);
            if (!name.empty())
                return std::string(name);
        }
    return {};
}

item::QueryItem IndexedItem::queryItem() const {
    return {resource.name, name, where, bytes, &structures};
}

ItemIndex ItemIndex::build(GameData& game) {
    ItemIndex index;
    index.refresh(game);
    return index;
}

bool ItemIndex::refresh(GameData& game) {
    const std::uint64_t generation = game.resources().overrideGeneration();
    if (mBuilt && generation == mGeneration)
        return false;
    mGeneration = generation;
    std::vector<GameResource> listed = game.resources().list(restype::Itm);
    std::vector<IndexedItem> items(listed.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto before = mByName.find(upperName(listed[i].name));
        if (before != mByName.end() && sameSource(mItems[before->second].resource, listed[i])) {
            items[i] = std::move(mItems[before->second]);
            items[i].resource = std::move(listed[i]);
            ++kept;
            continue;
        }
        items[i].resource = std::move(listed[i]);
        read(items[i], game);
    }
    const bool changed = !mBuilt || kept != mItems.size() || kept != items.size();
    mBuilt = true;
    mItems = std::move(items);
    nameThem();
    return changed;
}

void ItemIndex::read(IndexedItem& item, GameData& game) {
    ++mReads;
    item.where = whereOf(item.resource);
    item.name.clear();
    item.bytes.clear();
    item.error.clear();
    // An override file too large for an item is not read whole into memory.
    if (item.resource.inOverride() &&
        item.resource.overrideSize > static_cast<std::uintmax_t>(item::LargestItemFile)) {
        item.error = item.resource.name + ".ITM: larger than 64 MiB: no item file";
    } else if (auto bytes = game.resources().read(item.resource.name, restype::Itm); bytes.ok()) {
        item.bytes = std::move(bytes.value);
    } else {
        item.error = std::move(bytes.error);
    }
    item.structures = item::structuresOf(item.bytes);
    if (const auto summary = summarizeItem(item.bytes))
        item.name = shownName(game, *summary);
}

void ItemIndex::nameThem() {
    mByName.clear();
    mByName.reserve(mItems.size());
    for (std::size_t i = 0; i < mItems.size(); ++i)
        mByName.emplace(upperName(mItems[i].resource.name), i);
}

const IndexedItem* ItemIndex::find(std::string_view name) const {
    const auto it = mByName.find(upperName(name));
    return it == mByName.end() ? nullptr : &mItems[it->second];
}

std::vector<std::size_t> ItemIndex::matching(const item::ItemQuery& query,
                                             const GameData& game) const {
    const item::StringTexts texts = [&game](std::uint32_t strref) {
        return game.text(strref);
    };
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (query.matches(mItems[i].queryItem(), texts))
            found.push_back(i);
    return found;
}

} // namespace varnholt::game
