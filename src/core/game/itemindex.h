#pragma once

#include "game/gameresources.h"
#include "game/itemsummary.h"
#include "item/itemquery.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnholt::game {

class GameData;

/// Where an item lives as a list shows it: "override", or its archive as the key names it with
/// '/' between folders ("data/Items.bif").
std::string whereOf(const GameResource& item);

/// An item's name as a list shows it: the game's text of its identified name, else of its
/// unidentified one, without blanks at either end; empty when the game has neither text.
std::string shownName(const GameData& game, const ItemSummary& summary);

/// One item of a game as the index holds it: where it lives, its name, its bytes and where its
/// structures lie.
struct IndexedItem {
    GameResource resource;
    std::string where; ///< as whereOf gives it
    std::string name;  ///< as shownName gives it; empty for bytes that are no item
    std::vector<std::uint8_t> bytes;
    item::ItemStructures structures;
    /// Why the item's bytes could not be read, naming its file (it then matches no query); empty
    /// when they were read.
    std::string error;

    /// The item as a query reads it (valid while this object is unchanged).
    item::QueryItem queryItem() const;
};

/// Every item of a game, read once, for the questions a query asks of them all. Built by reading
/// each item once where the game takes it from (its override file, else its archive), and kept
/// in step with the override folders: after the game's listing of them has changed (its
/// overrideGeneration moved), refresh reads again only the items that came or changed there,
/// and drops those that went. The index follows the game's listing; it does not list the
/// folders itself (GameData::refreshOverride does). One index belongs to one opened game.
class ItemIndex {
public:
    /// An index not built yet: refresh builds it.
    ItemIndex() = default;

    /// Reads every item of the game.
    static ItemIndex build(GameData& game);

    /// Brings the index up to date with the game: reads every item the first time, then follows
    /// the game's listing of its override folders when it changed since the index last looked.
    /// True when an item came, went or was read.
    bool refresh(GameData& game);

    /// Whether the index has been built.
    bool built() const { return mBuilt; }

    /// The items, in the order of the game's list (by name).
    const std::vector<IndexedItem>& items() const { return mItems; }

    /// The item of a resource name (any case); null when the index has none.
    const IndexedItem* find(std::string_view name) const;

    /// The items that match the query, as positions in items(), in order. `contains` on a
    /// string number asks the game's strings.
    std::vector<std::size_t> matching(const item::ItemQuery& query, const GameData& game) const;

    /// How many items the index has read since it was built: each item once, then those
    /// read again by updates.
    std::size_t reads() const { return mReads; }

private:
    void read(IndexedItem& item, GameData& game);
    void nameThem();

    std::vector<IndexedItem> mItems;
    std::unordered_map<std::string, std::size_t> mByName; // upper-case name to position
    std::uint64_t mGeneration = 0;
    std::size_t mReads = 0;
    bool mBuilt = false;
};

} // namespace varnholt::game
