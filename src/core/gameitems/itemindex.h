#pragma once

#include "game/gameresources.h"
#include "game/resourcename.h"
#include "item/itemquery.h"
#include "item/itemsummary.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnholt::game {

class GameData;

/// Where an item lives as a list shows it: "override", or its archive as the key names it with
/// '/' between folders ("data/Items.bif").
std::string whereOf(const GameResource& item);

/// An item's name as a list shows it: the game's text of its identified name, else of its
/// unidentified one, without blanks at either end; empty when the game has neither text.
std::string shownName(const GameData& game, const ItemSummary& summary);

/// One item of a game as the index holds it: where it lives and its name. Its bytes and where
/// its structures lie are the index's query(position).
struct IndexedItem {
    GameResource resource;
    std::string where; ///< as whereOf gives it
    std::string name;  ///< as shownName gives it; empty for bytes that are no item
    /// Why the item's bytes could not be read, naming its file (it then matches no query); empty
    /// when they were read.
    std::string error;
};

/// Every item of a game, read once, for the questions a query asks of them all. Built by reading
/// each item once where the game takes it from (its override file, else its archive), and kept
/// in step with the override folders: after the game's listing of them has changed (its
/// overrideGeneration moved), refresh reads again only the items that came or changed there,
/// and drops those that went. The index follows the game's listing; it does not list the
/// folders itself (GameData::refreshOverride does). One index belongs to one opened game.
///
/// The items' bytes and the places of their structures lie one after the other in one block of
/// memory, as a query reads them, item after item.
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
    /// The item at a position of items() as a query reads it (valid until the next refresh).
    const item::QueryItem& query(std::size_t position) const { return mQueries[position]; }

    /// The position in items() of a resource name (any case); nothing when it has no such item.
    std::optional<std::size_t> positionOf(std::string_view name) const;
    /// The item of a resource name (any case); null when the index has none.
    const IndexedItem* find(std::string_view name) const;

    /// The items that match the query, as positions in items(), in order. `contains` on a
    /// string number asks the game's strings.
    std::vector<std::size_t> matching(const item::ItemQuery& query, const GameData& game) const;

    /// How many items the index has read since it was built: each item once, then those
    /// read again by updates.
    std::size_t reads() const { return mReads; }

private:
    /// An item's bytes and structures as read, until they join the block.
    struct Read {
        std::vector<std::uint8_t> bytes;
        item::ItemStructures structures;
    };
    /// Where an item lies in the block.
    struct Place {
        std::size_t bytes = 0;
        std::size_t byteCount = 0;
        std::size_t effects = 0;
        std::size_t effectCount = 0;
        std::size_t abilities = 0;
        std::size_t abilityCount = 0;
        ItemFormat format = ItemFormat::NotItem;
        std::uint32_t equippedCount = 0;
    };
    /// A block being laid out.
    struct Block {
        std::vector<std::uint8_t> bytes;
        std::vector<std::int64_t> effects;
        std::vector<item::ItemStructures::Ability> abilities;

        /// Copies the item's bytes and structures to the end of the block.
        Place append(const item::QueryItem& item);
    };

    void read(IndexedItem& item, Read& into, GameData& game);
    /// Makes the items as queries read them, from where they lie in the block, and the lookup
    /// by name.
    void arrange(const std::vector<Place>& places);

    std::vector<IndexedItem> mItems;
    item::QueryItems mQueries;          // of mItems, in their order, viewing the block
    std::vector<std::uint8_t> mBytes;   // the block: every item's bytes in turn,
    std::vector<std::int64_t> mEffects; // where each one's effects start,
    std::vector<item::ItemStructures::Ability> mAbilities;   // and its abilities
    std::vector<std::pair<PackedName, std::size_t>> mByName; // by upper-case name
    std::uint64_t mGeneration = 0;
    std::size_t mReads = 0;
    bool mBuilt = false;
};

} // namespace varnholt::game
