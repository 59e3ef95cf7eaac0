#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "item/itemdocument.h"
#include "item/itemstructures.h"
#include "item/itemtables.h"
#include "item/queryfields.h"
#include "item/queryitem.h"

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
/// (`!=`). An effect's parameter is also asked by the key of its part (`effect.damagetype=fire`,
/// `equipped.mode=set to`): the meaning of the part in lower case without spaces, written so
/// (another spelling is a field's name), read as the
/// effect's code means it in the game kind the query is read for; its value is a number or the
/// names of its values (joined by | for bits, each named one set), compared as typed names are
/// (any case, '-', '_' and ' ' alike), and an effect whose code has no such part matches
/// nothing. Resource names and texts compare without regard to case; `contains` finds a text in
/// a name, in a value's or bit's name, or in the game's text of a string number. A field the
/// file does not hold (a structure past its end, a field of another layout) matches nothing.
namespace varnholt::item {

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

/// A query, parsed once and asked of any number of items.
class ItemQuery {
public:
    /// Reads a query. The error says where (by the character counted from 1) and what is wrong:
    /// "column 7: Price: \"cheap\" is not a number".
    static Outcome<ItemQuery> parse(std::string_view text);
    /// As parse, with effects' parameters read as their codes mean them in the game kind in use
    /// (effects::meaningsKind: the item's layout tells where no game is in use).
    static Outcome<ItemQuery> parse(std::string_view text, game::GameKind inUse);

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
