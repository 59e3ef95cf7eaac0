/*
 * Turns a field's typed name into a path, lists the paths there are, and shows a path's values for
 * one item. A path holds a scope and one table row per item layout, in the order of QueryLayouts,
 * so a single typed name serves items of different layouts. Parsing settles the scope first,
 * because the scope decides which tables the name is looked up in. Showing a value then picks the
 * row by the item's layout and reads it at the start of each structure in that scope.
 */
#include "item/queryfields.h"

#include "item/fieldvalues.h"
#include "item/querytext.h"

#include <set>

namespace varnholt::item {

bool isEffectScope(FieldScope scope) {
    return scope == FieldScope::Effect || scope == FieldScope::Equipped ||
           scope == FieldScope::AbilityEffect;
}

namespace {

using querytext::sameNoCase;
using querytext::startsNoCase;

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
    // Must equal isEffectScope of the path's scope for the alias to apply, so "code" alone is not
    // taken as Opcode but "effect.code" is.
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

// Scopes that are neither an ability nor an effect fall through to the header's fields.
std::span<const FieldRow> tableOf(FieldScope scope, ItemFormat format) {
    if (scope == FieldScope::Ability)
        return abilityFields(format);
    if (isEffectScope(scope))
        return effectFields(format);
    return headerFields(format);
}

// Empty for a scope without a prefix, such as Header, so callers can put the result before a name
// unconditionally.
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

} // namespace

Outcome<FieldPath> parseFieldPath(std::string_view text) {
    using Parsed = Outcome<FieldPath>;
    FieldPath path;
    std::string_view rest = text;
    // The first match ends the search, so the order of Prefixes decides: with "ability." first,
    // "ability.effect.Opcode" would be looked up as an ability field "effect.Opcode".
    for (const Prefix& p : Prefixes)
        if (startsNoCase(rest, p.text)) {
            path.scope = p.scope;
            rest.remove_prefix(p.text.size());
            break;
        }
    // Reached only without a prefix: "name" is the item's own name, while "effect.name" is looked
    // up as a field. These words win over a header field of the same name, and their path returns
    // with no row set.
    if (path.scope == FieldScope::Header)
        for (const ItemText& t : ItemTexts)
            if (sameNoCase(rest, t.name)) {
                path.scope = t.scope;
                path.spelled = std::string(t.name);
                return Parsed::success(std::move(path));
            }
    // A prefix alone, such as "effect.", ends here; the error quotes the whole text, since nothing
    // is left of the rest.
    if (rest.empty())
        return Parsed::failure("\"" + std::string(text) + "\" names no field");
    std::string_view name = rest;
    for (const Alias& a : Aliases)
        if (a.effect == isEffectScope(path.scope) && sameNoCase(rest, a.alias))
            name = a.field;
    const FieldRow* first = nullptr;
    // A layout that lacks the field leaves a null row, which readers of the path must check. One
    // layout having it is enough for success, and the first that does supplies the spelling.
    for (std::size_t i = 0; i < QueryLayouts.size(); ++i) {
        path.rows[i] = findField(tableOf(path.scope, QueryLayouts[i]), name);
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
    // Built from the tables rather than the typed text, so aliases and differences of case end in
    // one spelling: "EFFECT.CODE" and "effect.opcode" give the same path.
    path.spelled = std::string(prefixOf(path.scope)) + std::string(first->name);
    return Parsed::success(std::move(path));
}

std::vector<std::string> fieldPaths() {
    std::vector<std::string> paths;
    for (const ItemText& t : ItemTexts)
        paths.emplace_back(t.name);
    const auto add = [&](FieldScope scope) {
        // Made anew for each scope: a name shared by several layouts is listed once, yet appears
        // again under another scope's prefix.
        std::set<std::string_view> seen;
        for (const ItemFormat format : QueryLayouts)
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
    // Empty text stands for an item of no known layout as well as for a layout without this field.
    if (layout == NoLayout || !path.rows[layout])
        return {};
    const FieldRow& row = *path.rows[layout];
    // The values of the first 100 structures: a cell of a list shows no more.
    constexpr int MostValues = 100;
    std::string text;
    int values = 0;
    // Appends the value of the structure starting at base, to which the row's offset is relative.
    const auto add = [&](std::int64_t base) {
        // With 150 structures, calls 1 to 100 add values, call 101 adds the ellipsis, and the rest
        // add nothing, because the count goes on rising past the limit.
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
        // The equipped effects are the first equippedCount entries of item.effects, and the
        // abilities' effects follow them; the two scopes split the list at that index.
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

} // namespace varnholt::item
