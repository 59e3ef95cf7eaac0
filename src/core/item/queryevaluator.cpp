// Asking a parsed query of items: one at a time (matches) or many at once (matching), both
// through one set of comparisons.

#include "bytes/littleendian.h"
#include "effects/effectmeaning.h"
#include "item/queryterms.h"
#include "item/querytext.h"

#include <algorithm>
#include <bit>

namespace varnholt::item {

namespace {

using How = ItemQuery::Test::How;
using Test = ItemQuery::Test;

// The comparisons of a query, written once: what a test asks of a number (holdsNumber) and of a
// text (holdsText). The item-by-item evaluation and the pass over many items' headers both
// compare through these.

/// The number of `Width` (1, 2 or 4) little-endian bytes at `at`, which lie inside `b`.
template <int Width, bool Signed>
inline std::int64_t numberOf(std::span<const std::uint8_t> b, std::size_t at) {
    if constexpr (Width == 1)
        return Signed ? std::int64_t{static_cast<std::int8_t>(le::u8(b, at))} : le::u8(b, at);
    else if constexpr (Width == 2)
        return Signed ? std::int64_t{le::i16(b, at)} : std::int64_t{le::u16(b, at)};
    else
        return Signed ? std::int64_t{le::i32(b, at)} : std::int64_t{le::u32(b, at)};
}

/// The number of a field, as readNumber reads it; false when the field reaches past the end.
inline bool numberAt(std::span<const std::uint8_t> bytes, std::int64_t at, const Test& t,
                     std::int64_t& value) {
    if (at < 0 || !le::fits(bytes.size(), static_cast<std::uint64_t>(at),
                            static_cast<std::uint64_t>(t.width)))
        return false;
    const auto from = static_cast<std::size_t>(at);
    const bool isSigned = t.kind == FieldKind::Signed;
    switch (t.width) {
    case 1:
        value = isSigned ? numberOf<1, true>(bytes, from) : numberOf<1, false>(bytes, from);
        break;
    case 2:
        value = isSigned ? numberOf<2, true>(bytes, from) : numberOf<2, false>(bytes, from);
        break;
    default:
        value = isSigned ? numberOf<4, true>(bytes, from) : numberOf<4, false>(bytes, from);
        break;
    }
    return true;
}

/// The characters of a name or text field: a resource name up to its first zero byte.
inline bool textAt(std::span<const std::uint8_t> bytes, std::int64_t at, const Test& t,
                   std::string_view& text) {
    if (at < 0 || !le::fits(bytes.size(), static_cast<std::uint64_t>(at),
                            static_cast<std::uint64_t>(t.width)))
        return false;
    const char* p = reinterpret_cast<const char*>(bytes.data() + at);
    std::size_t length = static_cast<std::size_t>(t.width);
    if (t.kind == FieldKind::Resource)
        length = static_cast<std::size_t>(std::find(p, p + length, '\0') - p);
    text = std::string_view(p, length);
    return true;
}

/// Whether the test compares a number alone (the game's text of a string number aside).
inline bool comparesNumber(How how) {
    return how == How::Number || how == How::AllBits || how == How::AnyBit || how == How::OneOf;
}

/// Whether a number passes the test `how` makes with operator `op` (the test's own, or fixed
/// by a Comparison). Every comparison of a number is this one.
inline bool holdsNumber(How how, QueryOp op, std::int64_t number,
                        const std::vector<std::int64_t>& values, std::int64_t v) {
    switch (how) {
    case How::Number:
        switch (op) {
        case QueryOp::Equal:
            return v == number;
        case QueryOp::NotEqual:
            return v != number;
        case QueryOp::Less:
            return v < number;
        case QueryOp::Greater:
            return v > number;
        case QueryOp::LessEqual:
            return v <= number;
        case QueryOp::GreaterEqual:
            return v >= number;
        case QueryOp::Contains:
            break;
        }
        return false;
    case How::AllBits:
        return ((v & number) == number) == (op == QueryOp::Equal);
    case How::AnyBit:
        return (v & number) != 0;
    case How::OneOf:
        return (std::find(values.begin(), values.end(), v) != values.end()) !=
               (op == QueryOp::NotEqual);
    default:
        return false;
    }
}

/// holdsNumber with the test and operator fixed, for a pass over many numbers: the compiler
/// makes it the one comparison, chosen before the pass.
template <How H, QueryOp O> struct Comparison {
    std::int64_t number;
    const std::vector<std::int64_t>& values;
    bool operator()(std::int64_t v) const { return holdsNumber(H, O, number, values, v); }
};

/// Calls `use` with the Comparison of the test's kind and operator.
template <class Use> auto withComparison(const Test& t, QueryOp op, Use&& use) {
    switch (t.how) {
    case How::Number:
        switch (op) {
        case QueryOp::Equal:
            return use(Comparison<How::Number, QueryOp::Equal>{t.number, t.values});
        case QueryOp::NotEqual:
            return use(Comparison<How::Number, QueryOp::NotEqual>{t.number, t.values});
        case QueryOp::Less:
            return use(Comparison<How::Number, QueryOp::Less>{t.number, t.values});
        case QueryOp::Greater:
            return use(Comparison<How::Number, QueryOp::Greater>{t.number, t.values});
        case QueryOp::LessEqual:
            return use(Comparison<How::Number, QueryOp::LessEqual>{t.number, t.values});
        case QueryOp::GreaterEqual:
            return use(Comparison<How::Number, QueryOp::GreaterEqual>{t.number, t.values});
        case QueryOp::Contains:
            break;
        }
        break;
    case How::AllBits:
        if (op == QueryOp::Equal)
            return use(Comparison<How::AllBits, QueryOp::Equal>{t.number, t.values});
        return use(Comparison<How::AllBits, QueryOp::NotEqual>{t.number, t.values});
    case How::AnyBit:
        return use(Comparison<How::AnyBit, QueryOp::Contains>{t.number, t.values});
    case How::OneOf:
        if (op == QueryOp::NotEqual)
            return use(Comparison<How::OneOf, QueryOp::NotEqual>{t.number, t.values});
        return use(Comparison<How::OneOf, QueryOp::Equal>{t.number, t.values});
    default:
        break;
    }
    return use(Comparison<How::Never, QueryOp::Equal>{t.number, t.values});
}

/// Whether a name or text passes the test (Text or TextContains).
inline bool holdsText(const Test& t, QueryOp op, std::string_view text) {
    if (t.how == How::TextContains)
        return querytext::holdsNoCase(text, t.text);
    return querytext::equalsNoCase(text, t.text) == (op == QueryOp::Equal);
}

/// Whether the game's text of the string number at `at` holds the test's text: seldom asked,
/// so kept apart for passes to stay short.
bool stringHolds(const Test& t, std::span<const std::uint8_t> bytes, std::int64_t at,
                 const StringTexts& texts) {
    std::int64_t value = 0;
    if (!texts || !numberAt(bytes, at, t, value))
        return false;
    const auto found = texts(static_cast<std::uint32_t>(value));
    return found && querytext::holdsNoCase(*found, t.text);
}

/// Whether the effect block at `at` has the test's part, as its code means it, and the part
/// passes: its value compared with the number, or one of the values asked for (every bit asked
/// for set, for bits; some of them, for contains).
bool partHolds(const Test& t, QueryOp op, std::span<const std::uint8_t> bytes, std::int64_t at) {
    if (at < 0 || !le::fits(bytes.size(), static_cast<std::uint64_t>(at),
                            std::uint64_t{effects::EffectBlockSize}))
        return false;
    const std::uint16_t code = le::u16(bytes, static_cast<std::size_t>(at));
    if (code >= t.parts.size() || t.parts[code].field == nullptr)
        return false;
    const PartOfCode& part = t.parts[code];
    const std::uint32_t raw = le::u32(bytes, static_cast<std::size_t>(at + part.field->offset));
    const std::uint32_t value = (raw >> part.shift) & part.mask;
    if (t.byNumber)
        return holdsNumber(How::Number, op, t.number, t.values, value);
    const bool listed =
        std::find(part.values.begin(), part.values.end(), value) != part.values.end();
    if (op == QueryOp::Contains)
        return part.bits ? (value & part.named) != 0 : listed;
    const bool has = part.bits ? part.allNamed && (value & part.named) == part.named : listed;
    return has == (op == QueryOp::Equal);
}

/// Whether the test holds for the structure that starts at `base`.
inline bool passes(const Test& t, QueryOp op, std::span<const std::uint8_t> bytes,
                   std::int64_t base, const StringTexts& texts) {
    const std::int64_t at = base + t.offset;
    switch (t.how) {
    case How::Never:
        return false;
    case How::Text:
    case How::TextContains: {
        std::string_view text;
        return textAt(bytes, at, t, text) && holdsText(t, op, text);
    }
    case How::StringContains:
        return stringHolds(t, bytes, at, texts);
    case How::Meaning:
        return partHolds(t, op, bytes, base);
    default: {
        std::int64_t value = 0;
        return numberAt(bytes, at, t, value) && holdsNumber(t.how, op, t.number, t.values, value);
    }
    }
}

/// A set of item positions, a bit each.
using Bits = std::vector<std::uint64_t>;

Bits noBits(std::size_t count) { return Bits((count + 63) / 64, 0); }

bool isEmpty(const Bits& bits) {
    return std::all_of(bits.begin(), bits.end(), [](std::uint64_t w) { return w == 0; });
}

/// Calls `visit` with each position in the set, in order.
template <class Visit> void eachBit(const Bits& bits, Visit visit) {
    for (std::size_t w = 0; w < bits.size(); ++w)
        for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
            visit(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
}

} // namespace

void QueryItems::reserve(std::size_t count) {
    mItems.reserve(count);
    mHeaders.reserve(count * QueryItems::HeaderStride);
    mHeaderLengths.reserve(count);
    mItemBits.reserve((count + 63) / 64);
}

void QueryItems::add(const QueryItem& item) {
    const std::size_t position = mItems.size();
    if (position % 64 == 0)
        mItemBits.push_back(0);
    if (item.format != ItemFormat::NotItem)
        mItemBits.back() |= std::uint64_t{1} << (position % 64);
    mItems.push_back(item);
    // The header of an ITM V1 item, as far as the file holds it, in its row of the table.
    const std::size_t length =
        item.format == ItemFormat::V1 ? std::min(item.bytes.size(), HeaderStride) : 0;
    mHeaders.insert(mHeaders.end(), item.bytes.begin(),
                    item.bytes.begin() + static_cast<std::ptrdiff_t>(length));
    mHeaders.resize(mHeaders.size() + HeaderStride - length, 0);
    mHeaderLengths.push_back(static_cast<std::uint8_t>(length));
    if (item.format == ItemFormat::V11 || item.format == ItemFormat::V20)
        mOtherLayouts.push_back(position);
}

bool ItemQuery::matches(const QueryItem& item, const StringTexts& texts) const {
    if (mNodes.empty() || item.format == ItemFormat::NotItem)
        return false;
    return evaluate(mRoot, item, texts);
}

std::vector<std::size_t> ItemQuery::matching(const QueryItems& items,
                                             const StringTexts& texts) const {
    std::vector<std::size_t> found;
    if (mNodes.empty())
        return found;
    const Bits kept = select(mRoot, items, items.mItemBits, texts);
    std::size_t count = 0;
    for (const std::uint64_t word : kept)
        count += static_cast<std::size_t>(std::popcount(word));
    found.reserve(count);
    eachBit(kept, [&](std::size_t i) { found.push_back(i); });
    return found;
}

bool ItemQuery::evaluate(std::uint32_t index, const QueryItem& item,
                         const StringTexts& texts) const {
    const Node& node = mNodes[index];
    switch (node.kind) {
    case Node::Kind::Or:
        return std::any_of(node.children.begin(), node.children.end(),
                           [&](std::uint32_t c) { return evaluate(c, item, texts); });
    case Node::Kind::And:
        return std::all_of(node.children.begin(), node.children.end(),
                           [&](std::uint32_t c) { return evaluate(c, item, texts); });
    case Node::Kind::Not:
        return !evaluate(node.children.front(), item, texts);
    case Node::Kind::Term:
    case Node::Kind::Group:
        break;
    }
    if (node.kind == Node::Kind::Term) {
        const Term& term = mTerms[node.term];
        switch (term.scope) {
        case FieldScope::Name:
            return holdsText(term.tests[0], term.op, item.name);
        case FieldScope::File:
            return holdsText(term.tests[0], term.op, item.resource);
        case FieldScope::Where:
            return holdsText(term.tests[0], term.op, item.where);
        default: {
            const std::size_t layout = layoutIndex(item.format);
            return layout != NoLayout && passes(term.tests[layout], term.op, item.bytes, 0, texts);
        }
        }
    }

    const std::size_t layout = layoutIndex(item.format);
    if (layout == NoLayout)
        return false;
    const auto all = [&](const std::vector<std::uint32_t>& terms, std::int64_t base) {
        for (const std::uint32_t t : terms)
            if (!passes(mTerms[t].tests[layout], mTerms[t].op, item.bytes, base, texts))
                return false;
        return true;
    };
    switch (node.scope) {
    case FieldScope::Ability:
        for (const ItemStructures::Ability& a : item.abilities) {
            if (!all(node.terms, a.offset))
                continue;
            if (node.innerTerms.empty())
                return true;
            for (std::uint32_t k = 0; k < a.effectCount; ++k)
                if (all(node.innerTerms, item.effects[a.firstEffect + k]))
                    return true;
        }
        return false;
    case FieldScope::Effect:
        return std::any_of(item.effects.begin(), item.effects.end(),
                           [&](std::int64_t e) { return all(node.terms, e); });
    case FieldScope::Equipped:
        return std::any_of(item.effects.begin(),
                           item.effects.begin() + static_cast<std::ptrdiff_t>(item.equippedCount),
                           [&](std::int64_t e) { return all(node.terms, e); });
    default:
        return false;
    }
}

ItemQuery::Bits ItemQuery::select(std::uint32_t index, const QueryItems& items,
                                  const Bits& candidates, const StringTexts& texts) const {
    const Node& node = mNodes[index];
    switch (node.kind) {
    case Node::Kind::And: {
        Bits kept = candidates;
        for (const std::uint32_t child : node.children) {
            if (isEmpty(kept))
                break;
            kept = select(child, items, kept, texts);
        }
        return kept;
    }
    case Node::Kind::Or: {
        // Each part is asked of the items no part before it matched.
        Bits found = noBits(items.size());
        Bits rest = candidates;
        for (const std::uint32_t child : node.children) {
            if (isEmpty(rest))
                break;
            const Bits got = select(child, items, rest, texts);
            for (std::size_t w = 0; w < found.size(); ++w) {
                found[w] |= got[w];
                rest[w] &= ~got[w];
            }
        }
        return found;
    }
    case Node::Kind::Not: {
        const Bits got = select(node.children.front(), items, candidates, texts);
        Bits rest = candidates;
        for (std::size_t w = 0; w < rest.size(); ++w)
            rest[w] &= ~got[w];
        return rest;
    }
    case Node::Kind::Group:
    case Node::Kind::Term:
        break;
    }
    // Asked of each candidate in turn.
    const auto eachCandidate = [&](auto holds) {
        Bits kept = noBits(items.size());
        eachBit(candidates, [&](std::size_t i) {
            if (holds(i))
                kept[i / 64] |= std::uint64_t{1} << (i % 64);
        });
        return kept;
    };
    const auto byItem = [&] {
        return eachCandidate([&](std::size_t i) { return evaluate(index, items[i], texts); });
    };
    if (node.kind == Node::Kind::Group && node.scope != FieldScope::Ability) {
        // Any effect (or equipped effect) for which every term holds. Most effects fail the first
        // term: when it compares a number, its comparison is chosen once for the item.
        const Term& lead = mTerms[node.terms.front()];
        return eachCandidate([&](std::size_t i) {
            const QueryItem& item = items[i];
            const std::size_t layout = layoutIndex(item.format);
            const Test& first = lead.tests[layout];
            const auto effects = node.scope == FieldScope::Equipped
                                     ? item.effects.first(item.equippedCount)
                                     : item.effects;
            const auto any = [&](auto leadHolds) {
                for (const std::int64_t e : effects) {
                    if (!leadHolds(e))
                        continue;
                    bool all = true;
                    for (std::size_t k = 1; all && k < node.terms.size(); ++k) {
                        const Term& t = mTerms[node.terms[k]];
                        all = passes(t.tests[layout], t.op, item.bytes, e, texts);
                    }
                    if (all)
                        return true;
                }
                return false;
            };
            if (!comparesNumber(first.how))
                return any(
                    [&](std::int64_t e) { return passes(first, lead.op, item.bytes, e, texts); });
            return withComparison(first, lead.op, [&](auto holds) {
                return any([&, holds](std::int64_t e) {
                    std::int64_t value = 0;
                    return numberAt(item.bytes, e + first.offset, first, value) && holds(value);
                });
            });
        });
    }
    if (node.kind == Node::Kind::Group)
        return byItem();
    const Term& term = mTerms[node.term];
    const Test& v1 = term.tests[0];
    if (term.scope != FieldScope::Header || !comparesNumber(v1.how))
        return byItem();

    // A header field's number compared: the comparison chosen once, then every item read and
    // compared in one short pass (cheaper than looking at the candidates only). Items of ITM V1,
    // nearly all of any game, are read with its row in the pass; the others with their layout's
    // after it.
    const auto scan = [&]<int Width, bool Signed>(auto keep) {
        const std::span<const std::uint8_t> headers(items.mHeaders);
        const auto offset = static_cast<std::size_t>(v1.offset);
        const std::size_t end = offset + Width;
        Bits kept = noBits(items.size());
        for (std::size_t w = 0; w < kept.size(); ++w) {
            if (candidates[w] == 0)
                continue;
            std::uint64_t word = 0;
            const std::size_t first = w * 64;
            const std::size_t last = std::min(first + 64, items.size());
            for (std::size_t i = first; i < last; ++i) {
                // An item of another layout has no V1 bytes: it is asked below.
                if (end > items.mHeaderLengths[i])
                    continue;
                const std::int64_t value =
                    numberOf<Width, Signed>(headers, i * QueryItems::HeaderStride + offset);
                word |= std::uint64_t{keep(value)} << (i - first);
            }
            kept[w] = word & candidates[w];
        }
        for (const std::size_t i : items.mOtherLayouts)
            if (((candidates[i / 64] >> (i % 64)) & 1u) != 0 &&
                passes(term.tests[layoutIndex(items[i].format)], term.op, items[i].bytes, 0, texts))
                kept[i / 64] |= std::uint64_t{1} << (i % 64);
        return kept;
    };
    // The field's width and sign chosen once too.
    return withComparison(v1, term.op, [&](auto keep) {
        const bool isSigned = v1.kind == FieldKind::Signed;
        switch (v1.width) {
        case 1:
            return isSigned ? scan.template operator()<1, true>(keep)
                            : scan.template operator()<1, false>(keep);
        case 2:
            return isSigned ? scan.template operator()<2, true>(keep)
                            : scan.template operator()<2, false>(keep);
        default:
            return isSigned ? scan.template operator()<4, true>(keep)
                            : scan.template operator()<4, false>(keep);
        }
    });
}

} // namespace varnholt::item
