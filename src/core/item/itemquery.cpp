#include "item/itemquery.h"

#include "features/effectnames.h"
#include "game/itemsummary.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <set>

namespace varnholt::item {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string upperText(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

bool sameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

bool startsNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && sameNoCase(text.substr(0, start.size()), start);
}

/// Whether `text` holds `upperNeedle` (already in upper case), without regard to case.
bool holdsNoCase(std::string_view text, std::string_view upperNeedle) {
    if (upperNeedle.empty())
        return true;
    if (text.size() < upperNeedle.size())
        return false;
    for (std::size_t i = 0; i + upperNeedle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < upperNeedle.size() && upper(text[i + k]) == upperNeedle[k])
            ++k;
        if (k == upperNeedle.size())
            return true;
    }
    return false;
}

/// Whether `text` equals `upperValue` (already in upper case), without regard to case.
bool equalsNoCase(std::string_view text, std::string_view upperValue) {
    if (text.size() != upperValue.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != upperValue[i])
            return false;
    return true;
}

/// The layouts a field may have a row in, in the order of FieldPath::rows.
constexpr std::array<ItemFormat, 3> Layouts{ItemFormat::V1, ItemFormat::V11, ItemFormat::V20};
constexpr std::size_t NoLayout = 3;

// The rows of a field are kept by layout in the order of the ItemFormat values.
static_assert(static_cast<int>(ItemFormat::V1) == 0 && static_cast<int>(ItemFormat::V11) == 1 &&
              static_cast<int>(ItemFormat::V20) == 2 && static_cast<int>(ItemFormat::NotItem) == 3);

std::size_t layoutIndex(ItemFormat format) { return static_cast<std::size_t>(format); }

struct Prefix {
    std::string_view text;
    FieldScope scope;
};
// The longest first: "ability.effect." before "ability.".
constexpr std::array Prefixes{
    Prefix{"ability.effect.", FieldScope::AbilityEffect},
    Prefix{"ability.", FieldScope::Ability},
    Prefix{"effect.", FieldScope::Effect},
    Prefix{"equipped.", FieldScope::Equipped},
};

/// Short names of fields: in the header ("Type") or in an effect ("code").
struct Alias {
    bool effect;
    std::string_view alias;
    std::string_view field;
};
constexpr std::array Aliases{
    Alias{false, "Type", "ItemType"},
    Alias{true, "code", "Opcode"},
};

/// What the item is beside its fields.
struct ItemText {
    std::string_view name;
    FieldScope scope;
};
constexpr std::array ItemTexts{
    ItemText{"name", FieldScope::Name},
    ItemText{"file", FieldScope::File},
    ItemText{"where", FieldScope::Where},
};

bool isEffectScope(FieldScope scope) {
    return scope == FieldScope::Effect || scope == FieldScope::Equipped ||
           scope == FieldScope::AbilityEffect;
}

std::span<const FieldRow> tableOf(FieldScope scope, ItemFormat format) {
    if (scope == FieldScope::Ability)
        return abilityFields(format);
    if (isEffectScope(scope))
        return effectFields(format);
    return headerFields(format);
}

std::string_view prefixOf(FieldScope scope) {
    for (const Prefix& p : Prefixes)
        if (p.scope == scope)
            return p.text;
    return {};
}

/// Where a field is looked for, as the error of a missing one names it.
std::string_view placeOf(FieldScope scope) {
    if (scope == FieldScope::Ability)
        return "an ability";
    if (isEffectScope(scope))
        return "an effect";
    return "the header";
}

/// The item types' names in the list of the game's items ("Large sword"), beside the tables'.
std::vector<std::pair<std::int64_t, std::string>> typeWords() {
    std::vector<std::pair<std::int64_t, std::string>> words;
    for (std::uint16_t type = 0; type < 256; ++type) {
        std::string word = game::itemTypeWord(type);
        if (word != "Type " + std::to_string(type))
            words.emplace_back(type, std::move(word));
    }
    return words;
}

/// Every name a value of an enumeration has: the table's, and for the item type the list's.
std::vector<std::pair<std::int64_t, std::string>> valueNames(const FieldRow& row) {
    std::vector<std::pair<std::int64_t, std::string>> names;
    for (const NamedValue& v : row.values)
        names.emplace_back(v.value, std::string(v.name));
    if (row.name == "ItemType")
        for (auto& word : typeWords())
            names.push_back(std::move(word));
    return names;
}

/// Every effect code with a name, and its name.
std::vector<std::pair<std::int64_t, std::string_view>> effectNames() {
    std::vector<std::pair<std::int64_t, std::string_view>> names;
    for (std::int32_t code = 0; code < 10000; ++code) {
        const auto name = effectnames::effectName(code);
        if (!name)
            break;
        names.emplace_back(code, *name);
    }
    return names;
}

enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Contains };

bool isOrdering(Op op) {
    return op == Op::Less || op == Op::Greater || op == Op::LessEqual || op == Op::GreaterEqual;
}

std::string opText(Op op) {
    switch (op) {
    case Op::Equal:
        return "=";
    case Op::NotEqual:
        return "!=";
    case Op::Less:
        return "<";
    case Op::Greater:
        return ">";
    case Op::LessEqual:
        return "<=";
    case Op::GreaterEqual:
        return ">=";
    case Op::Contains:
        break;
    }
    return "contains";
}

bool isNumberKind(FieldKind kind) {
    return kind == FieldKind::Unsigned || kind == FieldKind::Signed || kind == FieldKind::Bits ||
           kind == FieldKind::Enumeration || kind == FieldKind::EffectCode ||
           kind == FieldKind::StringRef;
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

/// A query's own error, with the column it concerns.
struct Refusal {
    std::size_t at; ///< byte offset in the query
    std::string text;
};

} // namespace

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
    };
    How how = How::Never;
    std::int64_t offset = 0;
    int width = 0;
    FieldKind kind = FieldKind::Unsigned;
    std::int64_t number = 0;
    std::vector<std::int64_t> values;
    std::string text; ///< in upper case
};

struct ItemQuery::Term {
    FieldScope scope = FieldScope::Header;
    Op op = Op::Equal;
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

ItemQuery::ItemQuery() = default;
ItemQuery::~ItemQuery() = default;
ItemQuery::ItemQuery(const ItemQuery&) = default;
ItemQuery::ItemQuery(ItemQuery&&) noexcept = default;
ItemQuery& ItemQuery::operator=(const ItemQuery&) = default;
ItemQuery& ItemQuery::operator=(ItemQuery&&) noexcept = default;

ItemStructures structuresOf(std::span<const std::uint8_t> bytes) {
    ItemStructures s;
    const ItemLayout layout = locateStructures(bytes);
    s.format = layout.format;
    const auto add = [&](const EffectRun& run) {
        const auto room = ItemStructures::MostEffects - s.effects.size();
        const auto count = static_cast<std::uint32_t>(
            std::min<std::size_t>(static_cast<std::size_t>(std::max(run.present, 0)), room));
        for (std::uint32_t k = 1; k <= count; ++k)
            s.effects.push_back(run.offsetOf(static_cast<int>(k)));
        return count;
    };
    s.equippedCount = add(layout.equipped);
    for (const AbilityPlace& place : layout.abilities) {
        const auto first = static_cast<std::uint32_t>(s.effects.size());
        const std::uint32_t count = add(place.effects);
        s.abilities.push_back({place.offset, first, count});
    }
    return s;
}

game::Outcome<FieldPath> parseFieldPath(std::string_view text) {
    using Parsed = game::Outcome<FieldPath>;
    FieldPath path;
    std::string_view rest = text;
    for (const Prefix& p : Prefixes)
        if (startsNoCase(rest, p.text)) {
            path.scope = p.scope;
            rest.remove_prefix(p.text.size());
            break;
        }
    if (path.scope == FieldScope::Header)
        for (const ItemText& t : ItemTexts)
            if (sameNoCase(rest, t.name)) {
                path.scope = t.scope;
                path.spelled = std::string(t.name);
                return Parsed::success(std::move(path));
            }
    if (rest.empty())
        return Parsed::failure("\"" + std::string(text) + "\" names no field");
    std::string_view name = rest;
    for (const Alias& a : Aliases)
        if (a.effect == isEffectScope(path.scope) && sameNoCase(rest, a.alias))
            name = a.field;
    const FieldRow* first = nullptr;
    for (std::size_t i = 0; i < Layouts.size(); ++i) {
        path.rows[i] = findField(tableOf(path.scope, Layouts[i]), name);
        if (!first)
            first = path.rows[i];
    }
    if (!first) {
        std::string error =
            "no field \"" + std::string(rest) + "\" in " + std::string(placeOf(path.scope));
        if (path.scope == FieldScope::Header &&
            (startsNoCase(rest, "usable") || startsNoCase(rest, "unusable")))
            error += " (who may use the item is asked as \"usable by: Paladin\")";
        return Parsed::failure(std::move(error));
    }
    path.spelled = std::string(prefixOf(path.scope)) + std::string(first->name);
    return Parsed::success(std::move(path));
}

std::vector<std::string> fieldPaths() {
    std::vector<std::string> paths;
    for (const ItemText& t : ItemTexts)
        paths.emplace_back(t.name);
    const auto add = [&](FieldScope scope) {
        std::set<std::string_view> seen;
        for (const ItemFormat format : Layouts)
            for (const FieldRow& row : tableOf(scope, format))
                if (seen.insert(row.name).second)
                    paths.push_back(std::string(prefixOf(scope)) + std::string(row.name));
    };
    for (const FieldScope scope : {FieldScope::Header, FieldScope::Ability, FieldScope::Effect,
                                   FieldScope::Equipped, FieldScope::AbilityEffect})
        add(scope);
    return paths;
}

std::string fieldText(const FieldPath& path, const QueryItem& item, game::GameKind kind) {
    switch (path.scope) {
    case FieldScope::Name:
        return std::string(item.name);
    case FieldScope::File:
        return std::string(item.resource);
    case FieldScope::Where:
        return std::string(item.where);
    default:
        break;
    }
    const std::size_t layout = layoutIndex(item.format);
    if (layout == NoLayout || !path.rows[layout])
        return {};
    const FieldRow& row = *path.rows[layout];
    // The values of the first 100 structures: a cell of a list shows no more.
    constexpr int MostValues = 100;
    std::string text;
    int values = 0;
    const auto add = [&](std::int64_t base) {
        if (values == MostValues)
            text += ", \xE2\x80\xA6";
        if (values++ >= MostValues)
            return;
        if (values > 1)
            text += ", ";
        text += shownValue(item.bytes, base + row.offset, row, kind);
    };
    switch (path.scope) {
    case FieldScope::Header:
        add(0);
        break;
    case FieldScope::Ability:
        for (const auto& a : item.abilities)
            add(a.offset);
        break;
    case FieldScope::Effect:
        for (const std::int64_t e : item.effects)
            add(e);
        break;
    case FieldScope::Equipped:
        for (std::uint32_t k = 0; k < item.equippedCount; ++k)
            add(item.effects[k]);
        break;
    case FieldScope::AbilityEffect:
        for (std::size_t k = item.equippedCount; k < item.effects.size(); ++k)
            add(item.effects[k]);
        break;
    default:
        break;
    }
    return text;
}

namespace {

/// The number of `width` (1, 2 or 4) little-endian bytes.
inline std::int64_t numberOf(const std::uint8_t* p, int width, bool isSigned) {
    std::uint32_t u = p[0];
    if (width >= 2)
        u |= std::uint32_t{p[1]} << 8;
    if (width == 4)
        u |= (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
    std::int64_t value = u;
    if (isSigned && ((u >> (8 * width - 1)) & 1u))
        value -= std::int64_t{1} << (8 * width);
    return value;
}

/// The number of a field, as readNumber reads it; false when the field reaches past the end.
inline bool numberAt(std::span<const std::uint8_t> bytes, std::int64_t at, const ItemQuery::Test& t,
                     std::int64_t& value) {
    if (at < 0 || at + t.width > static_cast<std::int64_t>(bytes.size()))
        return false;
    value = numberOf(bytes.data() + at, t.width, t.kind == FieldKind::Signed);
    return true;
}

/// The characters of a name or text field: a resource name up to its first zero byte.
inline bool textAt(std::span<const std::uint8_t> bytes, std::int64_t at, const ItemQuery::Test& t,
                   std::string_view& text) {
    if (at < 0 || at + t.width > static_cast<std::int64_t>(bytes.size()))
        return false;
    const char* p = reinterpret_cast<const char*>(bytes.data() + at);
    std::size_t length = static_cast<std::size_t>(t.width);
    if (t.kind == FieldKind::Resource)
        length = static_cast<std::size_t>(std::find(p, p + length, '\0') - p);
    text = std::string_view(p, length);
    return true;
}

inline bool compare(std::int64_t value, Op op, std::int64_t with) {
    switch (op) {
    case Op::Equal:
        return value == with;
    case Op::NotEqual:
        return value != with;
    case Op::Less:
        return value < with;
    case Op::Greater:
        return value > with;
    case Op::LessEqual:
        return value <= with;
    case Op::GreaterEqual:
        return value >= with;
    case Op::Contains:
        break;
    }
    return false;
}

/// The tests a query seldom asks, kept apart so that passes stays short.
bool passesSeldom(const ItemQuery::Test& t, Op op, std::span<const std::uint8_t> bytes,
                  std::int64_t at, const StringTexts& texts) {
    using How = ItemQuery::Test::How;
    std::int64_t value = 0;
    switch (t.how) {
    case How::AnyBit:
        return numberAt(bytes, at, t, value) && (value & t.number) != 0;
    case How::OneOf:
        return numberAt(bytes, at, t, value) &&
               (std::find(t.values.begin(), t.values.end(), value) != t.values.end()) !=
                   (op == Op::NotEqual);
    case How::StringContains: {
        if (!texts || !numberAt(bytes, at, t, value))
            return false;
        const auto found = texts(static_cast<std::uint32_t>(value));
        return found && holdsNoCase(*found, t.text);
    }
    default:
        return false;
    }
}

/// Whether the test holds for the structure that starts at `base`.
inline bool passes(const ItemQuery::Test& t, Op op, std::span<const std::uint8_t> bytes,
                   std::int64_t base, const StringTexts& texts) {
    using How = ItemQuery::Test::How;
    const std::int64_t at = base + t.offset;
    std::int64_t value = 0;
    std::string_view text;
    switch (t.how) {
    case How::Never:
        return false;
    case How::Number:
        return numberAt(bytes, at, t, value) && compare(value, op, t.number);
    case How::AllBits:
        return numberAt(bytes, at, t, value) &&
               ((value & t.number) == t.number) == (op == Op::Equal);
    case How::Text:
        return textAt(bytes, at, t, text) && equalsNoCase(text, t.text) == (op == Op::Equal);
    case How::TextContains:
        return textAt(bytes, at, t, text) && holdsNoCase(text, t.text);
    default:
        return passesSeldom(t, op, bytes, at, texts);
    }
}

} // namespace

/// Reads a query into its terms and nodes. Errors are thrown as Refusal and caught by parse.
class QueryParser {
public:
    QueryParser(std::string_view text, ItemQuery& query) : mText(text), mQuery(query) {}

    void run() {
        skipSpaces();
        if (mAt == mText.size())
            throw Refusal{0, "the query is empty"};
        mQuery.mRoot = parseOr();
        skipSpaces();
        if (mAt < mText.size()) {
            if (mText[mAt] == ')')
                throw Refusal{mAt, "\")\" closes no \"(\""};
            throw Refusal{mAt, "\"" + std::string(wordAt(mAt)) +
                                   "\" follows a whole term: join terms with \"and\" or \"or\""};
        }
    }

    std::string_view text() const { return mText; }

private:
    using Node = ItemQuery::Node;
    using Test = ItemQuery::Test;
    using Term = ItemQuery::Term;

    /// How deep groups and `not` may nest: deeper is no query a modder writes.
    static constexpr int DeepestNesting = 64;

    static bool isWordCharacter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.';
    }

    void skipSpaces() {
        while (mAt < mText.size() && (mText[mAt] == ' ' || mText[mAt] == '\t' ||
                                      mText[mAt] == '\n' || mText[mAt] == '\r'))
            ++mAt;
    }

    /// Whether the word at `at` is `word` (any case), as a whole word.
    bool wordIs(std::size_t at, std::string_view word) const {
        return startsNoCase(mText.substr(at), word) &&
               (at + word.size() == mText.size() || !isWordCharacter(mText[at + word.size()]));
    }

    std::string_view wordAt(std::size_t at) const {
        std::size_t end = at;
        while (end < mText.size() && mText[end] != ' ' && mText[end] != '\t' && mText[end] != '(' &&
               mText[end] != ')')
            ++end;
        return mText.substr(at, std::max<std::size_t>(end - at, 1));
    }

    std::uint32_t add(Node node) {
        mQuery.mNodes.push_back(std::move(node));
        return static_cast<std::uint32_t>(mQuery.mNodes.size() - 1);
    }

    std::uint32_t parseOr() {
        std::vector<std::uint32_t> parts{parseAnd()};
        for (skipSpaces(); wordIs(mAt, "or"); skipSpaces()) {
            mAt += 2;
            parts.push_back(parseAnd());
        }
        if (parts.size() == 1)
            return parts.front();
        Node node;
        node.kind = Node::Kind::Or;
        node.children = std::move(parts);
        return add(std::move(node));
    }

    /// Terms joined by `and`: bare terms of one structure's scope become one group.
    std::uint32_t parseAnd() {
        std::vector<std::uint32_t> parts{parseUnary()};
        for (skipSpaces(); wordIs(mAt, "and"); skipSpaces()) {
            mAt += 3;
            parts.push_back(parseUnary());
        }
        if (parts.size() == 1)
            return parts.front();
        Node node;
        node.kind = Node::Kind::And;
        std::vector<std::uint32_t> groups; // the open groups kept, one per scope
        for (const std::uint32_t part : parts) {
            Node& p = mQuery.mNodes[part];
            if (p.kind != Node::Kind::Group || !p.open) {
                node.children.push_back(part);
                continue;
            }
            const auto same = std::find_if(groups.begin(), groups.end(), [&](std::uint32_t g) {
                return mQuery.mNodes[g].scope == p.scope;
            });
            if (same == groups.end()) {
                groups.push_back(part);
                node.children.push_back(part);
                continue;
            }
            Node& into = mQuery.mNodes[*same];
            const Node moved = p;
            into.terms.insert(into.terms.end(), moved.terms.begin(), moved.terms.end());
            into.innerTerms.insert(into.innerTerms.end(), moved.innerTerms.begin(),
                                   moved.innerTerms.end());
        }
        for (const std::uint32_t g : groups)
            mQuery.mNodes[g].open = false;
        if (node.children.size() == 1)
            return node.children.front();
        return add(std::move(node));
    }

    std::uint32_t parseUnary() {
        skipSpaces();
        if (++mDepth > DeepestNesting)
            throw Refusal{mAt,
                          "groups and \"not\" nest deeper than " + std::to_string(DeepestNesting)};
        std::uint32_t result = 0;
        if (wordIs(mAt, "not")) {
            mAt += 3;
            Node node;
            node.kind = Node::Kind::Not;
            node.children = {parseUnary()};
            result = add(std::move(node));
        } else if (mAt < mText.size() && mText[mAt] == '(') {
            const std::size_t open = mAt++;
            result = parseOr();
            skipSpaces();
            if (mAt >= mText.size() || mText[mAt] != ')')
                throw Refusal{open, "this \"(\" is not closed"};
            ++mAt;
            // A group in parentheses is a question of its own.
            mQuery.mNodes[result].open = false;
        } else {
            result = parseTerm();
        }
        --mDepth;
        return result;
    }

    /// `usable by: NAME`, or FIELD OP VALUE.
    std::uint32_t parseTerm() {
        skipSpaces();
        const std::size_t start = mAt;
        if (mAt >= mText.size())
            throw Refusal{mAt, "the query ends where a term should be"};
        if (wordIs(mAt, "usable")) {
            std::size_t at = mAt + 6;
            while (at < mText.size() && mText[at] == ' ')
                ++at;
            if (wordIs(at, "by")) {
                at += 2;
                while (at < mText.size() && mText[at] == ' ')
                    ++at;
                if (at < mText.size() && mText[at] == ':') {
                    mAt = at + 1;
                    return usableBy();
                }
            }
        }
        std::size_t end = mAt;
        while (end < mText.size() && isWordCharacter(mText[end]))
            ++end;
        if (end == mAt)
            throw Refusal{mAt, "a field's name should stand here, not \"" +
                                   std::string(wordAt(mAt)) + "\""};
        const std::string_view name = mText.substr(mAt, end - mAt);
        mAt = end;
        const auto path = parseFieldPath(name);
        if (!path.ok())
            throw Refusal{start, path.error};
        skipSpaces();
        const std::size_t opAt = mAt;
        const auto op = readOp();
        if (!op)
            throw Refusal{opAt, "\"" + std::string(name) +
                                    "\" needs a comparison after it: =, !=, <, >, <=, >= or "
                                    "contains"};
        const Value value = readValue(name, *op);
        Term term = makeTerm(path.value, *op, value.text, value.at);
        return addTerm(std::move(term));
    }

    std::optional<Op> readOp() {
        const std::string_view rest = mText.substr(mAt);
        const std::pair<std::string_view, Op> ops[] = {
            {"!=", Op::NotEqual},  {"\xE2\x89\xA0", Op::NotEqual},
            {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
            {"=", Op::Equal},      {"<", Op::Less},
            {">", Op::Greater},
        };
        for (const auto& [text, op] : ops)
            if (rest.starts_with(text)) {
                mAt += text.size();
                return op;
            }
        if (wordIs(mAt, "contains")) {
            mAt += 8;
            return Op::Contains;
        }
        return std::nullopt;
    }

    struct Value {
        std::string text;
        std::size_t at = 0;
    };

    /// A value in double quotes, or the words up to the next `and` or `or`, or the `)` that
    /// closes a group.
    Value readValue(std::string_view field, Op op) {
        skipSpaces();
        const std::size_t at = mAt;
        if (mAt < mText.size() && mText[mAt] == '"') {
            const std::size_t close = mText.find('"', mAt + 1);
            if (close == std::string_view::npos)
                throw Refusal{mAt, "this quotation mark is not closed"};
            std::string text(mText.substr(mAt + 1, close - mAt - 1));
            mAt = close + 1;
            return {std::move(text), at};
        }
        int depth = 0;
        std::size_t end = mAt;
        while (end < mText.size()) {
            const char c = mText[end];
            if (c == '(')
                ++depth;
            if (c == ')') {
                if (depth == 0)
                    break;
                --depth;
            }
            if (c == ' ' || c == '\t') {
                std::size_t next = end;
                while (next < mText.size() && (mText[next] == ' ' || mText[next] == '\t'))
                    ++next;
                if (wordIs(next, "and") || wordIs(next, "or"))
                    break;
            }
            ++end;
        }
        std::string_view text = mText.substr(mAt, end - mAt);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        mAt = end;
        if (text.empty())
            throw Refusal{at, "\"" + std::string(field) + " " + opText(op) + "\" needs a value"};
        return {std::string(text), at};
    }

    std::uint32_t addTerm(Term term) {
        const FieldScope scope = term.scope;
        mQuery.mTerms.push_back(std::move(term));
        const auto index = static_cast<std::uint32_t>(mQuery.mTerms.size() - 1);
        Node node;
        if (scope == FieldScope::Ability || scope == FieldScope::AbilityEffect ||
            scope == FieldScope::Effect || scope == FieldScope::Equipped) {
            node.kind = Node::Kind::Group;
            node.open = true;
            node.scope = scope == FieldScope::AbilityEffect ? FieldScope::Ability : scope;
            (scope == FieldScope::AbilityEffect ? node.innerTerms : node.terms).push_back(index);
        } else {
            node.term = index;
        }
        return add(std::move(node));
    }

    /// The term of `usable by: NAME`: the bit of that name (a class, race, alignment or kit)
    /// is clear, since the item's bits say who may not use it.
    std::uint32_t usableBy() {
        const Value value = readValue("usable by:", Op::Equal);
        static constexpr std::array<std::string_view, 5> BitFields{
            "Usability", "KitUsability1", "KitUsability2", "KitUsability3", "KitUsability4"};
        const std::string_view name = trimmed(value.text);
        for (const std::string_view field : BitFields) {
            const FieldRow& row = headerField(field);
            const auto bit =
                std::find_if(row.values.begin(), row.values.end(),
                             [&](const NamedValue& v) { return sameNoCase(v.name, name); });
            if (bit == row.values.end())
                continue;
            Term term;
            term.scope = FieldScope::Header;
            term.op = Op::NotEqual;
            for (std::size_t i = 0; i < Layouts.size(); ++i) {
                const FieldRow* r = findField(headerFields(Layouts[i]), field);
                Test& t = term.tests[i];
                t.how = Test::How::AllBits;
                t.offset = r->offset;
                t.width = r->width;
                t.kind = r->kind;
                t.number = std::int64_t{1} << bit->value;
            }
            return addTerm(std::move(term));
        }
        throw Refusal{value.at,
                      "no class, race, alignment or kit is named \"" + std::string(name) + "\""};
    }

    static std::string_view trimmed(std::string_view text) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return text;
    }

    Term makeTerm(const FieldPath& path, Op op, const std::string& value, std::size_t valueAt) {
        Term term;
        term.scope = path.scope;
        term.op = op;
        if (path.scope == FieldScope::Name || path.scope == FieldScope::File ||
            path.scope == FieldScope::Where) {
            if (isOrdering(op))
                throw Refusal{valueAt, path.spelled + " is a text: compare it with =, != or "
                                                      "contains"};
            Test t;
            t.how = op == Op::Contains ? Test::How::TextContains : Test::How::Text;
            t.text = upperText(value);
            term.tests = {t, t, t};
            return term;
        }
        std::optional<std::string> firstError;
        bool any = false;
        for (std::size_t i = 0; i < Layouts.size(); ++i) {
            const FieldRow* row = path.rows[i];
            if (!row)
                continue;
            std::string error;
            term.tests[i] = makeTest(*row, op, value, error);
            if (error.empty())
                any = true;
            else if (!firstError)
                firstError = std::move(error);
        }
        if (!any)
            throw Refusal{valueAt, *firstError};
        return term;
    }

    /// The test of a value against one layout's row; `error` says why it is refused.
    static Test makeTest(const FieldRow& row, Op op, const std::string& value, std::string& error) {
        Test t;
        t.offset = row.offset;
        t.width = row.width;
        t.kind = row.kind;
        const std::string name(row.name);
        const std::string shown = "\"" + value + "\"";
        if (!isNumberKind(row.kind)) {
            if (isOrdering(op)) {
                error = name + " is " + (row.kind == FieldKind::Resource ? "a name" : "a text") +
                        ": compare it with =, != or contains";
                return t;
            }
            t.how = op == Op::Contains ? Test::How::TextContains : Test::How::Text;
            t.text = upperText(value);
            return t;
        }
        if (op == Op::Contains)
            return containsTest(row, value, t, error);
        const std::string_view text = trimmed(value);
        std::optional<std::int64_t> number = parseInteger(text);
        if (!number && row.kind == FieldKind::StringRef && sameNoCase(text, "none"))
            number = 0xFFFFFFFF;
        if (number) {
            t.how = Test::How::Number;
            t.number = *number;
            return t;
        }
        switch (row.kind) {
        case FieldKind::Enumeration: {
            for (const auto& [v, n] : valueNames(row))
                if (sameNoCase(n, text) &&
                    std::find(t.values.begin(), t.values.end(), v) == t.values.end())
                    t.values.push_back(v);
            if (t.values.empty()) {
                // The table's names that hold the text, as a hint.
                std::vector<std::string> holding;
                for (const NamedValue& v : row.values)
                    if (holdsNoCase(v.name, upperText(text)))
                        holding.emplace_back(v.name);
                error = name + ": " + shown + " is neither a number nor a value's name";
                if (!holding.empty())
                    error += "; these names hold it: " + joinedNames(holding) + " (" + name +
                             " contains " + shown + " finds them all)";
                return t;
            }
            if (isOrdering(op)) {
                if (t.values.size() > 1) {
                    error = name + ": " + shown + " names more than one value: " + opText(op) +
                            " needs one";
                    return t;
                }
                t.how = Test::How::Number;
                t.number = t.values.front();
                return t;
            }
            t.how = Test::How::OneOf;
            return t;
        }
        case FieldKind::EffectCode:
            for (const auto& [code, n] : effectNames())
                if (sameNoCase(n, text)) {
                    t.how = Test::How::Number;
                    t.number = code;
                    return t;
                }
            error = name + ": " + shown + " is neither a number nor an effect's name";
            return t;
        case FieldKind::Bits: {
            std::int64_t mask = 0;
            std::string_view rest = text;
            while (true) {
                const std::size_t bar = rest.find('|');
                const std::string_view bitName = trimmed(rest.substr(0, bar));
                const auto bit =
                    std::find_if(row.values.begin(), row.values.end(),
                                 [&](const NamedValue& v) { return sameNoCase(v.name, bitName); });
                if (bit == row.values.end()) {
                    error = name + ": \"" + std::string(bitName) +
                            "\" is neither a number nor the name of a bit";
                    return t;
                }
                mask |= std::int64_t{1} << bit->value;
                if (bar == std::string_view::npos)
                    break;
                rest.remove_prefix(bar + 1);
            }
            if (isOrdering(op)) {
                error = name + ": bits are asked by name with = or !=";
                return t;
            }
            t.how = Test::How::AllBits;
            t.number = mask;
            return t;
        }
        case FieldKind::StringRef:
            error = name + ": " + shown + " is neither a string number nor none";
            return t;
        default:
            error = name + ": " + shown + " is not a number";
            return t;
        }
    }

    /// `contains` on a number: in the names of its values, bits or effect, or in the game's
    /// text of a string number.
    static Test containsTest(const FieldRow& row, const std::string& value, Test t,
                             std::string& error) {
        const std::string name(row.name);
        const std::string needle = upperText(value);
        const std::string shown = "\"" + value + "\"";
        switch (row.kind) {
        case FieldKind::Enumeration:
            for (const auto& [v, n] : valueNames(row))
                if (holdsNoCase(n, needle) &&
                    std::find(t.values.begin(), t.values.end(), v) == t.values.end())
                    t.values.push_back(v);
            if (t.values.empty())
                error = name + ": no value's name holds " + shown;
            t.how = Test::How::OneOf;
            return t;
        case FieldKind::EffectCode:
            for (const auto& [code, n] : effectNames())
                if (holdsNoCase(n, needle))
                    t.values.push_back(code);
            if (t.values.empty())
                error = name + ": no effect's name holds " + shown;
            t.how = Test::How::OneOf;
            return t;
        case FieldKind::Bits:
            for (const NamedValue& bit : row.values)
                if (holdsNoCase(bit.name, needle))
                    t.number |= std::int64_t{1} << bit.value;
            if (t.number == 0)
                error = name + ": no bit's name holds " + shown;
            t.how = Test::How::AnyBit;
            return t;
        case FieldKind::StringRef:
            t.how = Test::How::StringContains;
            t.text = needle;
            return t;
        default:
            error = name + " is a number: compare it with =, !=, <, >, <= or >=";
            return t;
        }
    }

    std::string_view mText;
    std::size_t mAt = 0;
    int mDepth = 0;
    ItemQuery& mQuery;
};

game::Outcome<ItemQuery> ItemQuery::parse(std::string_view text) {
    ItemQuery query;
    QueryParser parser(text, query);
    try {
        parser.run();
    } catch (const Refusal& refusal) {
        // The column counts characters: a UTF-8 character's continuation bytes are not counted.
        std::size_t column = 1;
        for (std::size_t i = 0; i < refusal.at && i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                ++column;
        return game::Outcome<ItemQuery>::failure("column " + std::to_string(column) + ": " +
                                                 refusal.text);
    }
    return game::Outcome<ItemQuery>::success(std::move(query));
}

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

namespace {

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
        // term, which is compared here without more ado when it is a number's.
        const Term& lead = mTerms[node.terms.front()];
        return eachCandidate([&](std::size_t i) {
            const QueryItem& item = items[i];
            const std::size_t layout = layoutIndex(item.format);
            const Test& first = lead.tests[layout];
            const auto effects = node.scope == FieldScope::Equipped
                                     ? item.effects.first(item.equippedCount)
                                     : item.effects;
            for (const std::int64_t e : effects) {
                std::int64_t value = 0;
                if (first.how == Test::How::Number
                        ? !numberAt(item.bytes, e + first.offset, first, value) ||
                              !compare(value, lead.op, first.number)
                        : !passes(first, lead.op, item.bytes, e, texts))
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
        });
    }
    if (node.kind == Node::Kind::Group)
        return byItem();
    const Term& term = mTerms[node.term];
    const Test& v1 = term.tests[0];
    if (term.scope != FieldScope::Header ||
        (v1.how != Test::How::Number && v1.how != Test::How::AllBits))
        return byItem();

    // A header field's number compared: the comparison chosen once, then every item read and
    // compared in one short pass (cheaper than looking at the candidates only). Items of ITM V1,
    // nearly all of any game, are read with its row in the pass; the others with their layout's
    // after it.
    const auto scan = [&]<int Width, bool Signed>(auto keep) {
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
                const std::uint8_t* p =
                    items.mHeaders.data() + i * QueryItems::HeaderStride + offset;
                std::uint32_t u = p[0];
                if constexpr (Width >= 2)
                    u |= std::uint32_t{p[1]} << 8;
                if constexpr (Width == 4)
                    u |= (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
                std::int64_t value = u;
                if constexpr (Signed)
                    if ((u >> (8 * Width - 1)) & 1u)
                        value -= std::int64_t{1} << (8 * Width);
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
    const auto read = [&](auto keep) {
        const bool isSigned = v1.kind == FieldKind::Signed;
        switch (v1.width) {
        case 1:
            return scan.template operator()<1, false>(keep);
        case 2:
            return isSigned ? scan.template operator()<2, true>(keep)
                            : scan.template operator()<2, false>(keep);
        default:
            return isSigned ? scan.template operator()<4, true>(keep)
                            : scan.template operator()<4, false>(keep);
        }
    };
    const std::int64_t number = v1.number;
    if (v1.how == Test::How::AllBits)
        return term.op == Op::Equal
                   ? read([number](std::int64_t v) { return (v & number) == number; })
                   : read([number](std::int64_t v) { return (v & number) != number; });
    switch (term.op) {
    case Op::Equal:
        return read([number](std::int64_t v) { return v == number; });
    case Op::NotEqual:
        return read([number](std::int64_t v) { return v != number; });
    case Op::Less:
        return read([number](std::int64_t v) { return v < number; });
    case Op::Greater:
        return read([number](std::int64_t v) { return v > number; });
    case Op::LessEqual:
        return read([number](std::int64_t v) { return v <= number; });
    case Op::GreaterEqual:
        return read([number](std::int64_t v) { return v >= number; });
    case Op::Contains:
        break;
    }
    return byItem();
}

bool ItemQuery::matches(const QueryItem& item, const StringTexts& texts) const {
    if (mNodes.empty() || item.format == ItemFormat::NotItem)
        return false;
    return evaluate(mRoot, item, texts);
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
        std::string_view text;
        switch (term.scope) {
        case FieldScope::Name:
            text = item.name;
            break;
        case FieldScope::File:
            text = item.resource;
            break;
        case FieldScope::Where:
            text = item.where;
            break;
        default: {
            const std::size_t layout = layoutIndex(item.format);
            return layout != NoLayout && passes(term.tests[layout], term.op, item.bytes, 0, texts);
        }
        }
        const Test& t = term.tests[0];
        if (t.how == Test::How::TextContains)
            return holdsNoCase(text, t.text);
        return equalsNoCase(text, t.text) == (term.op == Op::Equal);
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

} // namespace varnholt::item
