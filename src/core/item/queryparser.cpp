// Reading a query's text into its terms and nodes (ItemQuery::parse).

#include "effects/effectmeaning.h"
#include "features/effectnames.h"
#include "item/effectedits.h"
#include "item/fieldvalues.h"
#include "item/itemtables.h"
#include "item/names.h"
#include "item/queryterms.h"
#include "item/querytext.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace varnholt::item {

namespace {

using querytext::holdsNoCase;
using querytext::sameNoCase;
using querytext::startsNoCase;
using querytext::upperText;

/// The item types' names in the list of the game's items ("Large sword"), beside the tables'.
std::vector<std::pair<std::int64_t, std::string>> typeWords() {
    std::vector<std::pair<std::int64_t, std::string>> words;
    // The counter is wider than a byte so that it can reach 256 and end the loop. Types the list
    // has no word for are left out.
    for (std::uint16_t type = 0; type < 256; ++type)
        if (const std::string_view word = itemTypeWord(type); !word.empty())
            words.emplace_back(type, std::string(word));
    return words;
}

/// Every name a value of an enumeration has: the table's, and for the item type the list's.
std::vector<std::pair<std::int64_t, std::string>> valueNames(const FieldRow& row) {
    std::vector<std::pair<std::int64_t, std::string>> names;
    // One value may come twice, once from the table and once from the list, and one name may
    // belong to several values. Callers that collect values therefore check whether they already
    // hold one.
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
    // The names are taken to run without a gap from code 0: the first code with no name ends the
    // loop, and 10000 is only an upper bound on it.
    for (std::int32_t code = 0; code < 10000; ++code) {
        const auto name = effectnames::effectName(code);
        if (!name)
            break;
        names.emplace_back(code, *name);
    }
    return names;
}

/// The names a value gives between its bars: "fire|set to value" gives "fire" and
/// "set to value", as they are typed (untrimmed).
std::vector<std::string_view> barredNames(std::string_view text) {
    std::vector<std::string_view> names;
    while (true) {
        const std::size_t bar = text.find('|');
        // Without a further bar, find gives npos and substr takes the whole rest, so there is at
        // least one entry even for an empty text. Empty pieces are kept: "a||b" gives "a", "" and
        // "b".
        names.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos)
            return names;
        text.remove_prefix(bar + 1);
    }
}

// Joins names with ", " for an error message, from the sorted set of known names as well as from a
// vector of hints. No names give an empty text, by which makePartTerm knows to leave the list out.
template <class Names> std::string joinedNames(const Names& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

/// The names a typed value may give a part of an effect's parameter, folded, by the part's
/// key: what readParam calls the values of the table's lists, in every game kind. Built when
/// first asked.
const std::map<std::string, std::set<std::string>, std::less<>>& partNames() {
    // A local static is initialised once, by the first call, even if several threads ask together.
    // Later calls get a reference to the same map, which lives until the program ends.
    static const auto names = [] {
        std::map<std::string, std::set<std::string>, std::less<>> byKey;
        for (const effects::EffectCode& code : effects::allEffectCodes())
            for (const ParameterField& field : ParameterFields) {
                const effects::Param& param = effects::paramOf(code, field.slot);
                if (param.kind == effects::ParamKind::Unused)
                    continue;
                // Zero is tried for every parameter in use, so a part's key is met even where the
                // tables name none of its values.
                std::vector<std::uint32_t> candidates{0};
                for (const effects::NamedValue& v : param.values)
                    candidates.push_back(v.value);
                for (const effects::NamedValue& v : param.lower)
                    candidates.push_back(v.value);
                // The values of a byte part count from the part's own lowest bit, so they are
                // shifted to their place in the raw parameter: value 2 of a part that starts at
                // bit 8 becomes 512.
                for (const effects::BytePart& part : param.parts)
                    for (const effects::NamedValue& v : part.values)
                        candidates.push_back(v.value << part.firstBit);
                for (const std::uint32_t raw : candidates)
                    for (const effects::ParamPart& part : effects::readParam(param, raw)) {
                        if (part.key.empty())
                            continue;
                        // The key is entered before the text is looked at. A part whose values
                        // read as plain digits thus keeps an empty set of names, and partKeyOf
                        // still accepts it, so that a number can be compared with it.
                        std::set<std::string>& known = byKey[part.key];
                        if (part.text == std::to_string(part.value))
                            continue;
                        for (const std::string_view name : barredNames(part.text))
                            known.insert(querytext::foldedName(name));
                    }
            }
        return byKey;
    }();
    return names;
}

/// The signature of each layout of QueryLayouts, which tells the game kind of its meanings.
constexpr std::array<std::string_view, 3> LayoutSignatures{"ITM V1  ", "ITM V1.1", "ITM V2.0"};

/// A query's own error, with the column it concerns.
struct Refusal {
    std::size_t at; ///< byte offset in the query
    std::string text;
};

} // namespace

ItemQuery::ItemQuery() = default;
ItemQuery::~ItemQuery() = default;
ItemQuery::ItemQuery(const ItemQuery&) = default;
ItemQuery::ItemQuery(ItemQuery&&) noexcept = default;
ItemQuery& ItemQuery::operator=(const ItemQuery&) = default;
ItemQuery& ItemQuery::operator=(ItemQuery&&) noexcept = default;

/// Reads a query into its terms and nodes. Errors are thrown as Refusal and caught by parse.
class QueryParser {
public:
    // The parser keeps a view of the text and a reference to the query, so both must outlive it.
    // Terms and nodes go straight into the query while reading; after a Refusal the query is left
    // half filled.
    QueryParser(std::string_view text, ItemQuery& query, game::GameKind inUse)
        : mText(text), mQuery(query), mInUse(inUse) {}

    // Reads one whole expression from the lowest precedence down: parseOr calls parseAnd, which
    // calls parseUnary, which comes to a term or back to parseOr for a group. Whatever is left
    // afterwards is an error.
    void run() {
        skipSpaces();
        if (mAt == mText.size())
            throw Refusal{0, "the query is empty"};
        mQuery.mRoot = parseOr();
        skipSpaces();
        if (mAt < mText.size()) {
            // parseOr stops at a ")" without consuming it, since a group's own bracket is taken by
            // parseUnary. One that is still here was never opened.
            if (mText[mAt] == ')')
                throw Refusal{mAt, "\")\" closes no \"(\""};
            // An unquoted value runs on over spaces, so this is reached after a quoted value or a
            // closed group, as in: name = "Sword" Price = 5, where the message shows "Price".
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

    // The dot counts as part of a word, so "ability.effect.code" is read as one name. Letters are
    // the ASCII ones only, whatever the locale.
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
        // The character behind the word decides: "or" is not found in "order" or "or.x", while
        // "not(" does hold the word "not". What stands before the place is not looked at, so
        // callers must ask only where a word can begin.
        return startsNoCase(mText.substr(at), word) &&
               (at + word.size() == mText.size() || !isWordCharacter(mText[at + word.size()]));
    }

    std::string_view wordAt(std::size_t at) const {
        std::size_t end = at;
        while (end < mText.size() && mText[end] != ' ' && mText[end] != '\t' && mText[end] != '(' &&
               mText[end] != ')')
            ++end;
        // This word is for error messages. At least one character is taken, so that a bracket
        // standing at the place is shown instead of an empty text; at the end of the query substr
        // cuts the result to nothing.
        return mText.substr(at, std::max<std::size_t>(end - at, 1));
    }

    // Nodes refer to each other by index because the vector may move its elements when it grows. A
    // reference to a node must not be kept across this call. Children are added before the node
    // that holds them.
    std::uint32_t add(Node node) {
        mQuery.mNodes.push_back(std::move(node));
        return static_cast<std::uint32_t>(mQuery.mNodes.size() - 1);
    }

    // Reads terms joined by "or", which binds more loosely than "and": a or b and c becomes Or(a,
    // And(b, c)). A chain of "or" makes one node with all its parts, and a single part is returned
    // without a node around it.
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
        // All the parts are read before any are joined, since reading adds nodes and the
        // references taken in the loop below stay valid only while none are added.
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
            // Headers, texts, Not, Or and And nodes, and groups closed by parentheses, stay
            // separate children. Only a bare group can take in terms from its neighbours.
            if (p.kind != Node::Kind::Group || !p.open) {
                node.children.push_back(part);
                continue;
            }
            // The first open group of a scope collects the later ones, even when other terms stand
            // between them: effect terms around a Price term still end in one group.
            const auto same = std::find_if(groups.begin(), groups.end(), [&](std::uint32_t g) {
                return mQuery.mNodes[g].scope == p.scope;
            });
            if (same == groups.end()) {
                groups.push_back(part);
                node.children.push_back(part);
                continue;
            }
            Node& into = mQuery.mNodes[*same];
            // The terms move into the first group, and the part they came from is named by no
            // child list afterwards, though it stays in the node vector. This is why the root is
            // stored as an index and not taken to be the last node.
            const Node moved = p;
            into.terms.insert(into.terms.end(), moved.terms.begin(), moved.terms.end());
            into.innerTerms.insert(into.innerTerms.end(), moved.innerTerms.begin(),
                                   moved.innerTerms.end());
        }
        for (const std::uint32_t g : groups)
            mQuery.mNodes[g].open = false;
        // If every part went into one group, that group is the whole answer: two terms on
        // ability.Range give a single group with two terms and no And node.
        if (node.children.size() == 1)
            return node.children.front();
        return add(std::move(node));
    }

    std::uint32_t parseUnary() {
        skipSpaces();
        // The count rises with every call and falls when one returns, so it bounds the recursion
        // and with it the stack. The innermost term takes a level too: 63 times "not" before a
        // term reaches 64 and is accepted, one more is refused.
        if (++mDepth > DeepestNesting)
            throw Refusal{mAt,
                          "groups and \"not\" nest deeper than " + std::to_string(DeepestNesting)};
        std::uint32_t result = 0;
        if (wordIs(mAt, "not")) {
            mAt += 3;
            Node node;
            node.kind = Node::Kind::Not;
            // The operand is a unary too, so "not" binds more tightly than "and": not a and b
            // means (not a) and b. The Not node is no group, so parseAnd does not merge terms into
            // what stands below it.
            node.children = {parseUnary()};
            result = add(std::move(node));
        } else if (mAt < mText.size() && mText[mAt] == '(') {
            // The place of the bracket is remembered so that a missing ")" is reported where the
            // group began and not at the end of the query.
            const std::size_t open = mAt++;
            result = parseOr();
            skipSpaces();
            if (mAt >= mText.size() || mText[mAt] != ')')
                throw Refusal{open, "this \"(\" is not closed"};
            // Closing the group keeps (effect.code = 1) and (effect.code = 2) as two groups, where
            // the same terms without parentheses would become one.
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
        // This form is tried first because its colon fits no FIELD OP VALUE term. The position
        // moves only once the colon is found; otherwise "usable" is read again below as an
        // ordinary field name.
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
        // The name ends at the first character that is not part of a word, so Price>100 needs no
        // spaces around the comparison.
        std::size_t end = mAt;
        while (end < mText.size() && isWordCharacter(mText[end]))
            ++end;
        if (end == mAt)
            throw Refusal{mAt, "a field's name should stand here, not \"" +
                                   std::string(wordAt(mAt)) + "\""};
        const std::string_view name = mText.substr(mAt, end - mAt);
        mAt = end;
        const auto path = parseFieldPath(name);
        // A table field comes before a parameter part of the same name, as the part is looked up
        // only when parseFieldPath fails. If both fail, the error of parseFieldPath is the one
        // shown.
        const auto key = path.ok() ? std::nullopt : partKeyOf(name);
        if (!path.ok() && !key)
            throw Refusal{start, path.error};
        skipSpaces();
        const std::size_t opAt = mAt;
        const auto op = readOp();
        if (!op)
            throw Refusal{opAt, "\"" + std::string(name) +
                                    "\" needs a comparison after it: =, !=, <, >, <=, >= or "
                                    "contains"};
        // The value carries its own place, so that a refusal of its content points at the value
        // and not at the start of the term.
        const Value value = readValue(name, *op);
        Term term = key ? makePartTerm(*key, *op, value.text, value.at)
                        : makeTerm(path.value, *op, value.text, value.at);
        return addTerm(std::move(term));
    }

    /// A part of an effect's parameter named by its key in an effect's scope
    /// ("effect.damagetype").
    struct PartKey {
        FieldScope scope;
        std::string key;
        std::string spelled;
    };

    // Splits a name into an effect scope and a part's key. The prefix may be in any case but the
    // key must match exactly: "Effect.damagetype" can be found, "effect.DamageType" cannot. There
    // is no key for the plain "ability." scope.
    static std::optional<PartKey> partKeyOf(std::string_view name) {
        static constexpr std::pair<std::string_view, FieldScope> Scopes[] = {
            {"ability.effect.", FieldScope::AbilityEffect},
            {"effect.", FieldScope::Effect},
            {"equipped.", FieldScope::Equipped},
        };
        for (const auto& [prefix, scope] : Scopes) {
            if (!startsNoCase(name, prefix))
                continue;
            // A key is written as show prints it, in lower case: another spelling (effect.Range)
            // stays a field's name that is mistyped.
            std::string key(name.substr(prefix.size()));
            if (partNames().find(key) == partNames().end())
                return std::nullopt;
            return PartKey{scope, key, std::string(name)};
        }
        return std::nullopt;
    }

    /// Where the code holds the part of the key, and which of its values the names (or, for
    /// contains, the text `needle`) ask for; no field when the code has no such part. What the
    /// part's values are is read through readParam: its value of each bit tells where the part
    /// lies, its names of the table's values which values are asked for.
    static PartOfCode partOf(const effects::EffectCode& code, std::string_view key,
                             std::span<const FieldRow> rows, const std::vector<std::string>& names,
                             const std::string& needle, bool contains) {
        for (const ParameterField& field : ParameterFields) {
            const effects::Param& param = effects::paramOf(code, field.slot);
            if (param.kind == effects::ParamKind::Unused)
                continue;
            // Reading a zero parameter lists the parts the slot has. The first slot with a part of
            // this key decides, and the part is then known by its position n in that list.
            const auto parts = effects::readParam(param, 0);
            for (std::size_t n = 0; n < parts.size(); ++n) {
                if (parts[n].key != key)
                    continue;
                // Reads any raw parameter and picks the same part out of it. The list may be
                // shorter for some raw values, in which case there is nothing to compare.
                const auto partOfRaw = [&](std::uint32_t raw) -> std::optional<effects::ParamPart> {
                    auto read = effects::readParam(param, raw);
                    if (n >= read.size())
                        return std::nullopt;
                    return std::move(read[n]);
                };
                PartOfCode p;
                p.field = findField(rows, field.name);
                // With all bits set, the part reads as the largest value it can hold, which serves
                // as its mask. A part that is 16 bits wide gives 65535.
                if (const auto all = partOfRaw(0xFFFFFFFFU))
                    p.mask = all->value;
                // The lowest single bit that makes the part nonzero is where the part begins. For
                // a part in the upper half of the parameter, bits 0 to 15 leave it zero and the
                // loop stops with a shift of 16.
                for (std::uint8_t bit = 0; bit < 32; ++bit)
                    if (const auto one = partOfRaw(1U << bit); one && one->value != 0) {
                        p.shift = bit;
                        break;
                    }
                // Whether the part is a set of flags or one number decides below how names are
                // gathered: flags are joined in p.named, numbers are listed in p.values.
                p.bits = param.kind == effects::ParamKind::Bits ||
                         (param.kind == effects::ParamKind::Split && param.upperBits && n == 0);
                std::vector<std::uint32_t> candidates;
                for (const effects::NamedValue& v : param.values)
                    candidates.push_back(v.value);
                for (const effects::NamedValue& v : param.lower)
                    candidates.push_back(v.value);
                for (const effects::BytePart& bytePart : param.parts)
                    for (const effects::NamedValue& v : bytePart.values)
                        candidates.push_back(v.value << bytePart.firstBit);
                std::set<std::string> found;
                for (const std::uint32_t raw : candidates) {
                    const auto part = partOfRaw(raw);
                    // A text that only repeats the value's digits means the value has no name, so
                    // no name can ask for it.
                    if (!part || part->text == std::to_string(part->value))
                        continue;
                    const std::string text = querytext::foldedName(part->text);
                    std::set<std::string> pieces;
                    for (std::size_t from = 0;;) {
                        const std::size_t bar = text.find('|', from);
                        // For the last piece, find gives npos and substr takes all that is left.
                        // The text was folded as a whole, so its pieces compare directly with the
                        // folded names of the query.
                        pieces.insert(text.substr(from, bar - from));
                        if (bar == std::string::npos)
                            break;
                        from = bar + 1;
                    }
                    // A value is asked for when its name holds the text (contains), when it has
                    // every name asked for, or, for a bit, when its name is one of them.
                    bool asked = false;
                    if (contains) {
                        asked = text.find(needle) != std::string::npos;
                    } else {
                        bool all = true;
                        bool some = false;
                        for (const std::string& name : names) {
                            const bool has = pieces.count(name) != 0;
                            if (has)
                                found.insert(name);
                            all = all && has;
                            some = some || has;
                        }
                        // For "fire|set to value", a plain number is asked for only if its own
                        // text has both names. With flags each name brings its own bit, so one
                        // match is enough and the bits add up in p.named.
                        asked = p.bits ? some : all;
                    }
                    if (!asked)
                        continue;
                    if (p.bits)
                        p.named |= part->value;
                    else
                        p.values.push_back(part->value);
                }
                // A typed name is checked against the names of all effect codes together, so this
                // code may lack one that another has; allNamed is then false. With contains or a
                // number no names are asked for and it is true.
                p.allNamed = found.size() == names.size();
                return p;
            }
        }
        // An empty result has a null field, by which makePartTerm knows to pass over this code.
        return {};
    }

    /// The term of a part of an effect's parameter: a number compared with the part's value, or
    /// names each of which it has (=), not all of which it has (!=), or text its names hold.
    Term makePartTerm(const PartKey& key, QueryOp op, const std::string& value,
                      std::size_t valueAt) const {
        const std::string_view text = trimSpaces(value);
        // Digits are taken as a number before any name is looked up, so a value without a name can
        // be asked for too, with every comparison except contains.
        const std::optional<std::int64_t> number = parseInteger(text);
        std::vector<std::string> names;
        std::string needle;
        if (number) {
            if (op == QueryOp::Contains)
                throw Refusal{valueAt, key.spelled + ": contains asks for a name's text, not a "
                                                     "number"};
        } else if (op == QueryOp::Contains) {
            needle = querytext::foldedName(text);
        } else {
            if (isOrdering(op))
                throw Refusal{valueAt, key.spelled +
                                           ": names are asked with =, != or contains; "
                                           "compare a number with " +
                                           opText(op)};
            // The lookup cannot fail, because partKeyOf makes a key only when this map holds it.
            const std::set<std::string>& known = partNames().find(key.key)->second;
            for (const std::string_view typed : barredNames(text)) {
                const std::string piece = querytext::foldedName(trimSpaces(typed));
                if (known.find(piece) == known.end()) {
                    const std::string list = joinedNames(known);
                    throw Refusal{valueAt, key.spelled + ": \"" + std::string(trimSpaces(typed)) +
                                               "\" is neither a number nor a name of its values" +
                                               (list.empty() ? "" : " (" + list + ")")};
                }
                names.push_back(piece);
            }
        }
        Term term;
        term.scope = key.scope;
        term.op = op;
        // Each layout gets its own test, as both the effect rows and the meanings of the codes
        // depend on it.
        for (std::size_t i = 0; i < QueryLayouts.size(); ++i) {
            Test& t = term.tests[i];
            t.how = Test::How::Meaning;
            t.byNumber = number.has_value();
            t.number = number.value_or(0);
            const std::string_view signature = LayoutSignatures[i];
            // The signature stands in for the start of an item's bytes, so that meaningsKind can
            // choose the meanings for the layout together with the game in use.
            const game::GameKind meanings = effects::meaningsKind(
                mInUse, std::span(reinterpret_cast<const std::uint8_t*>(signature.data()),
                                  signature.size()));
            const auto rows = effectFields(QueryLayouts[i]);
            for (const effects::EffectCode* code : effects::effectsFor(meanings)) {
                PartOfCode part =
                    partOf(*code, key.key, rows, names, needle, op == QueryOp::Contains);
                if (part.field == nullptr)
                    continue;
                // The parts are indexed by effect code, so that a test can go straight from a code
                // to its part. Code 12 as the first one makes 13 entries; those not filled keep a
                // null field.
                if (t.parts.size() <= code->code)
                    t.parts.resize(code->code + 1U);
                t.parts[code->code] = std::move(part);
            }
        }
        return term;
    }

    // Takes the comparison at the current position and moves past it. If there is none, nothing is
    // returned and the position stays, so that parseTerm can report the place.
    std::optional<QueryOp> readOp() {
        const std::string_view rest = mText.substr(mAt);
        // The first match wins, so "<=" and ">=" must come before "<" and ">"; otherwise "<= 5"
        // would be read as "<" with the value "= 5".
        const std::pair<std::string_view, QueryOp> ops[] = {
            {"!=", QueryOp::NotEqual},  {"\xE2\x89\xA0", QueryOp::NotEqual},
            {"<=", QueryOp::LessEqual}, {">=", QueryOp::GreaterEqual},
            {"=", QueryOp::Equal},      {"<", QueryOp::Less},
            {">", QueryOp::Greater},
        };
        for (const auto& [text, op] : ops)
            if (rest.starts_with(text)) {
                mAt += text.size();
                return op;
            }
        if (wordIs(mAt, "contains")) {
            mAt += 8;
            return QueryOp::Contains;
        }
        return std::nullopt;
    }

    // A value as typed, without its quotation marks, and the byte offset where it starts, which
    // for a quoted value is that of the opening mark.
    struct Value {
        std::string text;
        std::size_t at = 0;
    };

    /// A value in double quotes, or the words up to the next `and` or `or`, or the `)` that
    /// closes a group.
    Value readValue(std::string_view field, QueryOp op) {
        skipSpaces();
        const std::size_t at = mAt;
        if (mAt < mText.size() && mText[mAt] == '"') {
            // There is no escape, so a quoted value cannot hold a quotation mark. It may hold
            // "and", "or" and brackets, keeps its outer spaces, and may be empty, which an
            // unquoted one may not.
            const std::size_t close = mText.find('"', mAt + 1);
            if (close == std::string_view::npos)
                throw Refusal{mAt, "this quotation mark is not closed"};
            std::string text(mText.substr(mAt + 1, close - mAt - 1));
            mAt = close + 1;
            return {std::move(text), at};
        }
        // Brackets opened within the value belong to it. In (ItemType = Sword (large)) the inner
        // pair raises the depth to 1 and back to 0, and the last ")" ends the value and is left
        // for parseUnary.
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
                // The joining words are looked for only after a space, so "wand" is not cut. A
                // value that really holds such a word, like "Sword and shield", has to be quoted.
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
        // The position goes to the end found above, not to the end of the trimmed text; the spaces
        // between are skipped by the caller.
        mAt = end;
        if (text.empty())
            throw Refusal{at, "\"" + std::string(field) + " " + opText(op) + "\" needs a value"};
        return {std::string(text), at};
    }

    // Stores the term and makes the node that refers to it. Terms on abilities and effects start
    // as an open group of one, which parseAnd may join with others; the rest get a node of their
    // own.
    std::uint32_t addTerm(Term term) {
        const FieldScope scope = term.scope;
        mQuery.mTerms.push_back(std::move(term));
        const auto index = static_cast<std::uint32_t>(mQuery.mTerms.size() - 1);
        Node node;
        if (scope == FieldScope::Ability || scope == FieldScope::AbilityEffect ||
            scope == FieldScope::Effect || scope == FieldScope::Equipped) {
            node.kind = Node::Kind::Group;
            node.open = true;
            // Terms on an ability's effects go into a group of scope Ability, as inner terms. So
            // ability.Range = 1 and ability.effect.code = 12 become one group with one term of
            // each sort.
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
        const Value value = readValue("usable by:", QueryOp::Equal);
        static constexpr std::array<std::string_view, 5> BitFields{
            "Usability", "KitUsability1", "KitUsability2", "KitUsability3", "KitUsability4"};
        const std::string_view name = trimSpaces(value.text);
        // The fields are searched in this order and the first that has the name is used, so one
        // term concerns one field.
        for (const std::string_view field : BitFields) {
            const FieldRow& row = headerField(field);
            const auto bit =
                std::find_if(row.values.begin(), row.values.end(),
                             [&](const NamedValue& v) { return sameNoCase(v.name, name); });
            if (bit == row.values.end())
                continue;
            Term term;
            term.scope = FieldScope::Header;
            term.op = QueryOp::NotEqual;
            for (std::size_t i = 0; i < QueryLayouts.size(); ++i) {
                const FieldRow* r = findField(headerFields(QueryLayouts[i]), field);
                Test& t = term.tests[i];
                t.how = Test::How::AllBits;
                t.offset = r->offset;
                t.width = r->width;
                t.kind = r->kind;
                // The table gives a bit's number, not its mask: bit 5 becomes 32. The shift is
                // done in 64 bits, so bit 31 stays positive. Offset and width come from each
                // layout's own row, the bit from the row found above.
                t.number = std::int64_t{1} << bit->value;
            }
            return addTerm(std::move(term));
        }
        throw Refusal{value.at,
                      "no class, race, alignment or kit is named \"" + std::string(name) + "\""};
    }

    // Makes a term with one test per layout. Layouts without the field are passed over, and the
    // term stands if at least one layout accepts the value.
    Term makeTerm(const FieldPath& path, QueryOp op, const std::string& value,
                  std::size_t valueAt) {
        Term term;
        term.scope = path.scope;
        term.op = op;
        if (path.scope == FieldScope::Name || path.scope == FieldScope::File ||
            path.scope == FieldScope::Where) {
            if (isOrdering(op))
                throw Refusal{valueAt, path.spelled + " is a text: compare it with =, != or "
                                                      "contains"};
            Test t;
            t.how = op == QueryOp::Contains ? Test::How::TextContains : Test::How::Text;
            // The value is not trimmed here, so spaces inside quotation marks count. Upper case
            // makes the later comparison independent of how it was typed.
            t.text = upperText(value);
            term.tests = {t, t, t};
            return term;
        }
        std::optional<std::string> firstError;
        bool any = false;
        for (std::size_t i = 0; i < QueryLayouts.size(); ++i) {
            const FieldRow* row = path.rows[i];
            if (!row)
                continue;
            std::string error;
            term.tests[i] = makeTest(*row, op, value, error);
            // A name may be known in one layout's table and not in another's, so a single refusal
            // does not end the query. If all refuse, the first layout's message is shown.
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
    static Test makeTest(const FieldRow& row, QueryOp op, const std::string& value,
                         std::string& error) {
        Test t;
        t.offset = row.offset;
        t.width = row.width;
        t.kind = row.kind;
        const std::string name(row.name);
        const std::string shown = "\"" + value + "\"";
        // Texts and resource names leave here, so that a value of digits asked of them stays a
        // text and is not read as a number.
        if (!isNumeric(row.kind)) {
            if (isOrdering(op)) {
                error = name + " is " + (row.kind == FieldKind::Resource ? "a name" : "a text") +
                        ": compare it with =, != or contains";
                return t;
            }
            t.how = op == QueryOp::Contains ? Test::How::TextContains : Test::How::Text;
            t.text = upperText(value);
            return t;
        }
        if (op == QueryOp::Contains)
            return containsTest(row, value, t, error);
        const std::string_view text = trimSpaces(value);
        std::optional<std::int64_t> number = parseInteger(text);
        // The word "none" stands for 4294967295, all 32 bits set. In 64 bits it stays positive and
        // does not become -1.
        if (!number && row.kind == FieldKind::StringRef && sameNoCase(text, "none"))
            number = 0xFFFFFFFF;
        // A number is accepted for every numeric kind, also for values and bits that have no name,
        // and with the orderings too.
        if (number) {
            t.how = Test::How::Number;
            t.number = *number;
            return t;
        }
        switch (row.kind) {
        case FieldKind::Enumeration: {
            // Several values may share a name, and all of them are kept. The check for one already
            // held matters for item types: a name found in both lists would otherwise count twice,
            // and an ordering would be refused as ambiguous.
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
                // An ordering by name compares the numbers behind the names, so "<" with the name
                // of value 20 finds the values below 20.
                t.how = Test::How::Number;
                t.number = t.values.front();
                return t;
            }
            t.how = Test::How::OneOf;
            return t;
        }
        case FieldKind::EffectCode:
            // The codes are tried upwards from 0, so the lowest code with the name is taken. As
            // the test is then a plain number, orderings work here too.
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
            for (const std::string_view typed : barredNames(text)) {
                const std::string_view bitName = trimSpaces(typed);
                const auto bit =
                    std::find_if(row.values.begin(), row.values.end(),
                                 [&](const NamedValue& v) { return sameNoCase(v.name, bitName); });
                if (bit == row.values.end()) {
                    error = name + ": \"" + std::string(bitName) +
                            "\" is neither a number nor the name of a bit";
                    return t;
                }
                // Names joined by bars add up: bits 0 and 3 give 1 + 8 = 9. The test AllBits then
                // asks for both of them.
                mask |= std::int64_t{1} << bit->value;
            }
            // Checked after the names, so a misspelled bit is reported before the wrong comparison
            // is.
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
            // A text that no name holds is refused here, since a test with no values could only be
            // a typing mistake to the one who asks.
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
            // One of the bits found is enough, unlike names given with "=", where every bit named
            // is required: the text may hit several bits the user did not list.
            t.how = Test::How::AnyBit;
            return t;
        case FieldKind::StringRef:
            // No refusal is possible here: the parser has no game strings at hand, so a text that
            // occurs nowhere is noticed only when items are tested.
            t.how = Test::How::StringContains;
            t.text = needle;
            return t;
        default:
            error = name + " is a number: compare it with =, !=, <, >, <= or >=";
            return t;
        }
    }

    std::string_view mText;
    // The byte offset of the next unread character. It moves only forward and does not pass the
    // end of the text, which the calls of substr rely on.
    std::size_t mAt = 0;
    // The parseUnary calls now open. A Refusal skips the decrement, which does no harm as the
    // parser is not used again.
    int mDepth = 0;
    ItemQuery& mQuery;
    // Used only for the parts of effect parameters, whose meanings depend on the game.
    game::GameKind mInUse;
};

Outcome<ItemQuery> ItemQuery::parse(std::string_view text) {
    return parse(text, game::GameKind::Unknown);
}

Outcome<ItemQuery> ItemQuery::parse(std::string_view text, game::GameKind inUse) {
    // The query is filled in place and handed out only on success. On a refusal it is dropped
    // along with the terms read so far.
    ItemQuery query;
    QueryParser parser(text, query, inUse);
    try {
        parser.run();
    } catch (const Refusal& refusal) {
        // The column counts characters: a UTF-8 character's continuation bytes are not counted.
        std::size_t column = 1;
        // Counts the characters before the place. If the text begins with a two-byte character,
        // byte offset 3 has two characters and a continuation byte before it, which gives column
        // 3.
        for (std::size_t i = 0; i < refusal.at && i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                ++column;
        return Outcome<ItemQuery>::failure("column " + std::to_string(column) + ": " +
                                           refusal.text);
    }
    return Outcome<ItemQuery>::success(std::move(query));
}

} // namespace varnholt::item
