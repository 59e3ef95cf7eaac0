#pragma once

#include "game/gamekind.h"
#include "game/outcome.h"
#include "item/itemdocument.h"
#include "item/itemtables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Questions about any field of an item, asked of many items at once: "which items cast this
/// spell on a hit", "which large swords may a paladin use".
///
/// A query is terms joined by `and` and `or` (`and` binds closer), grouped with parentheses and
/// turned round with `not`. A term is
///   FIELD OP VALUE      OP one of = != (also ≠) < > <= >= and contains
///   usable by: NAME     the item's class, race, alignment or kit bit of that name is clear
/// FIELD is one of
///   NAME                a header field ("Price", "Enchantment"; "Type" is ItemType)
///   ability.NAME        true when any ability's field matches
///   effect.NAME         any effect, equipped or of an ability ("code" is Opcode)
///   equipped.NAME       any equipped effect
///   ability.effect.NAME any effect of an ability
///   name, file, where   the item's name in the game's strings, its resource name, and where it
///                       lives ("override" or its archive)
/// with names compared without regard to case. Terms of one structure joined by `and` ask about
/// the same structure: `effect.code=146 and effect.resource=SPWI103` is true when one effect has
/// both; `ability.effect.` terms beside `ability.` ones ask about an effect of that ability.
/// Every other term, and each group in parentheses, is a question of its own about the item.
///
/// A value is a number (decimal or 0x hexadecimal, with a sign), a name or a text: the words up
/// to the next `and`, `or` or the `)` that closes a group, or a text in double quotes (for one
/// holding those words or spaces at its ends). Names of enumeration values, bits and effects are
/// those of the item tables and the effect names ("Type=Large swords", "effect.code=Damage"); a
/// bit set compared with bit names (joined by |) asks whether each named bit is set (`=`) or not
/// (`!=`). Resource names and texts compare without regard to case; `contains` finds a text in
/// a name, in a value's or bit's name, or in the game's text of a string number. A field the
/// file does not hold (a structure past its end, a field of another layout) matches nothing.
namespace varnholt::item {

/// Where each structure of an item starts, found once (as locateStructures finds them) so that
/// any number of questions can be asked of the item without finding them again.
struct ItemStructures {
    struct Ability {
        std::int64_t offset = 0;
        std::uint32_t firstEffect = 0; ///< its first effect in `effects`
        std::uint32_t effectCount = 0;
    };

    ItemFormat format = ItemFormat::NotItem;
    /// The abilities whose first byte lies inside the file, in order.
    std::vector<Ability> abilities;
    /// Where each effect block that starts inside the file starts: the equipped effects first,
    /// in the order the game applies them, then each ability's in turn; at most MostEffects.
    std::vector<std::int64_t> effects;
    std::uint32_t equippedCount = 0;

    /// The most effects kept of one item. An item of the game has a few dozen; only a damaged
    /// or hand-made file has more, as ability after ability names the same thousands of blocks
    /// (up to 65,535 times 65,535), and then the effects after these are not looked at, so that
    /// such a file can neither fill the memory nor hold a search up.
    static constexpr std::size_t MostEffects = 65536;
};

/// The structures of an item's bytes.
ItemStructures structuresOf(std::span<const std::uint8_t> bytes);

/// One item as a query reads it: views of its bytes and of where its structures lie, which
/// live as long as whatever holds them (an ItemStructures, an index of items). What most queries
/// read comes first.
struct QueryItem {
    std::span<const std::uint8_t> bytes;
    ItemFormat format = ItemFormat::NotItem; ///< NotItem for bytes that are no item
    /// How many of `effects`, from the first, are the equipped effects.
    std::uint32_t equippedCount = 0;
    /// Where each effect block starts, as ItemStructures::effects.
    std::span<const std::int64_t> effects;
    std::span<const ItemStructures::Ability> abilities;
    std::string_view resource; ///< its resource name ("SW1H01")
    /// Its name in the game's strings: the identified name, else the unidentified one; empty
    /// without strings.
    std::string_view name;
    std::string_view where; ///< "override", or its archive as the key names it ("data/Items.bif")

    /// The item of these bytes and their structures.
    static QueryItem of(std::span<const std::uint8_t> bytes, const ItemStructures& structures,
                        std::string_view resource = {}, std::string_view name = {},
                        std::string_view where = {}) {
        return {bytes,
                structures.format,
                structures.equippedCount,
                structures.effects,
                structures.abilities,
                resource,
                name,
                where};
    }
};

/// Many items side by side, for a query asked of them all: each as a QueryItem, and what a
/// term of a header field reads of them (the headers of the ITM V1 items in a table of their
/// own, which items are of another layout) so that such a term is compared for every item in
/// one short pass. The views live as long as what they view.
class QueryItems {
public:
    QueryItems() = default;
    explicit QueryItems(std::span<const QueryItem> items) {
        reserve(items.size());
        for (const QueryItem& item : items)
            add(item);
    }

    void reserve(std::size_t count);
    void add(const QueryItem& item);

    std::size_t size() const { return mItems.size(); }
    const QueryItem& operator[](std::size_t position) const { return mItems[position]; }

private:
    friend class ItemQuery;
    std::vector<QueryItem> mItems;
    /// The table of the ITM V1 items' headers, a row of HeaderStride bytes each (zeros for
    /// other items), and how many bytes of each row the item's file holds.
    static constexpr std::size_t HeaderStride = 128;
    static_assert(static_cast<std::int64_t>(HeaderStride) >= HeaderSizeV1);
    std::vector<std::uint8_t> mHeaders;
    std::vector<std::uint8_t> mHeaderLengths;
    std::vector<std::size_t> mOtherLayouts; // the positions of items of ITM V1.1 and V2.0
    std::vector<std::uint64_t> mItemBits;   // a bit for each item that is an item
};

/// The game's text of a string number (for `contains` on a string-number field); nothing when
/// the game has none.
using StringTexts = std::function<std::optional<std::string>(std::uint32_t)>;

/// What a field name of a query or a column stands for.
enum class FieldScope {
    Header,
    Ability,
    Effect,        ///< any effect: equipped or of an ability
    Equipped,      ///< an equipped effect
    AbilityEffect, ///< an effect of an ability
    Name,          ///< the item's name
    File,          ///< its resource name
    Where,         ///< where it lives
};

/// A field of a query or a column: its scope and its row in each layout's table (V1, V1.1,
/// V2.0; null where the layout has no such field, and for name, file and where).
struct FieldPath {
    FieldScope scope = FieldScope::Header;
    std::array<const FieldRow*, 3> rows{};
    /// The name with the table's spelling ("effect.Opcode", "Price", "name").
    std::string spelled;
};

/// Reads a field name ("Price", "ability.Range", "effect.code"); the error names what is
/// wrong ("no field \"Prise\" in the header").
game::Outcome<FieldPath> parseFieldPath(std::string_view text);

/// Each field a column may show, spelled as parseFieldPath reads it: the header's fields, then
/// the ability's ("ability.NAME"), then the effect's for each of effect., equipped. and
/// ability.effect.; the item's name, file and where first. Every field of every layout, once.
std::vector<std::string> fieldPaths();

/// What a column of the field shows for an item: the field's value as the whole item shows it
/// ("20 (Large swords)", "SW1H01"), the values of each ability or effect joined by ", " (the
/// first 100, then "…"); empty when the item has no such structure.
std::string fieldText(const FieldPath& path, const QueryItem& item,
                      game::GameKind kind = game::GameKind::Unknown);

/// A query, parsed once and asked of any number of items.
class ItemQuery {
public:
    /// Reads a query. The error says where (by the character counted from 1) and what is wrong:
    /// "column 7: Price: \"cheap\" is not a number".
    static game::Outcome<ItemQuery> parse(std::string_view text);

    /// Whether the item matches. Bytes that are no item (ItemFormat::NotItem) match no query.
    /// The texts of string numbers are asked of `texts` only for `contains` on such a field;
    /// without it those terms match nothing.
    bool matches(const QueryItem& item, const StringTexts& texts = {}) const;

    /// The positions of the items that match, in order: what matches() answers for each, asked
    /// of them all at once (a term of a header field is compared for every item in one pass).
    std::vector<std::size_t> matching(const QueryItems& items, const StringTexts& texts = {}) const;

    /// A test of one field of one layout.
    struct Test;
    /// A term: a test for each layout.
    struct Term;
    /// A node of the parsed query.
    struct Node;

    ItemQuery();
    ~ItemQuery();
    ItemQuery(const ItemQuery&);
    ItemQuery(ItemQuery&&) noexcept;
    ItemQuery& operator=(const ItemQuery&);
    ItemQuery& operator=(ItemQuery&&) noexcept;

private:
    friend class QueryParser;
    using Bits = std::vector<std::uint64_t>;

    bool evaluate(std::uint32_t node, const QueryItem& item, const StringTexts& texts) const;
    /// The candidates (a bit for each position in `items`) for which the node holds.
    Bits select(std::uint32_t node, const QueryItems& items, const Bits& candidates,
                const StringTexts& texts) const;

    std::vector<Term> mTerms;
    std::vector<Node> mNodes;
    std::uint32_t mRoot = 0;
};

} // namespace varnholt::item
