#pragma once

// The parts of a parsed query, shared by the parser that makes them and the evaluation that
// asks them of items.

#include "item/itemquery.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varnholt::item {

/// How a term compares its field with its value.
enum class QueryOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Contains };

inline bool isOrdering(QueryOp op) {
    return op == QueryOp::Less || op == QueryOp::Greater || op == QueryOp::LessEqual ||
           op == QueryOp::GreaterEqual;
}

inline std::string opText(QueryOp op) {
    switch (op) {
    case QueryOp::Equal:
        return "=";
    case QueryOp::NotEqual:
        return "!=";
    case QueryOp::Less:
        return "<";
    case QueryOp::Greater:
        return ">";
    case QueryOp::LessEqual:
        return "<=";
    case QueryOp::GreaterEqual:
        return ">=";
    case QueryOp::Contains:
        break;
    }
    return "contains";
}

/// Where an effect code holds a part of a parameter, and which of the part's values a term of
/// names asks for: decided when the query is read, so that an effect is asked with a few
/// operations on its bytes.
struct PartOfCode {
    const FieldRow* field = nullptr; ///< the parameter's field; null when the code lacks the part
    std::uint8_t shift = 0;          ///< the part's lowest bit in the field
    std::uint32_t mask = 0;          ///< the part's bits, shifted down
    bool bits = false;               ///< a set of bits: `named` are the bits asked for
    bool allNamed = false;           ///< bits: every name asked for is a bit of the part
    std::uint32_t named = 0;
    std::vector<std::uint32_t> values; ///< not bits: the values of the names asked for
};

// What a term asks of one layout's field.
struct ItemQuery::Test {
    enum class How {
        Never,          ///< the layout has no such field, or the value names nothing in it
        Number,         ///< compare the number with `number`
        AllBits,        ///< every bit of the mask `number` set (=) or not (!=)
        AnyBit,         ///< some bit of the mask `number` set
        OneOf,          ///< the number is one of `values` (=, contains) or none of them (!=)
        Text,           ///< the name or text equals `text` (=) or not (!=)
        TextContains,   ///< the name or text holds `text`
        StringContains, ///< the game's text of the string number holds `text`
        Meaning,        ///< a part of an effect's parameter, as its code means it
    };
    How how = How::Never;
    std::int64_t offset = 0;
    int width = 0;
    FieldKind kind = FieldKind::Unsigned;
    std::int64_t number = 0;
    std::vector<std::int64_t> values;
    std::string text; ///< in upper case
    /// Meaning: how each effect code holds the part, by code (a code without the part has no
    /// field); the part is compared by number when `byNumber`, else by `PartOfCode`'s values.
    std::vector<PartOfCode> parts;
    bool byNumber = false;
};

struct ItemQuery::Term {
    FieldScope scope = FieldScope::Header;
    QueryOp op = QueryOp::Equal;
    std::array<Test, 3> tests; ///< by layout, as FieldPath::rows
};

struct ItemQuery::Node {
    enum class Kind { Or, And, Not, Term, Group };
    Kind kind = Kind::Term;
    std::vector<std::uint32_t> children; ///< Or, And; Not has one
    std::uint32_t term = 0;              ///< Term: a header field or the item's name, file, where
    /// Group: one structure of this scope (Ability, Effect or Equipped) for which every term
    /// holds; for an ability, one of its effects for which every inner term holds too.
    FieldScope scope = FieldScope::Header;
    std::vector<std::uint32_t> terms;
    std::vector<std::uint32_t> innerTerms;
    /// A group made of bare terms, which terms of the same scope beside it under `and` join.
    bool open = false;
};

} // namespace varnholt::item
