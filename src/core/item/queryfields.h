#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "item/itemdocument.h"
#include "item/itemtables.h"
#include "item/queryitem.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The fields a query asks about and a column shows: their names ("Price", "ability.Range",
/// "effect.code", "name"), the rows of the item tables they stand for, and their text.
namespace varnholt::item {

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

/// The layouts a field may have a row in, in the order of FieldPath::rows.
inline constexpr std::array<ItemFormat, 3> QueryLayouts{ItemFormat::V1, ItemFormat::V11,
                                                        ItemFormat::V20};
/// The layout index of bytes that are no item: no field has a row for it.
inline constexpr std::size_t NoLayout = 3;

// The rows of a field are kept by layout in the order of the ItemFormat values.
static_assert(static_cast<int>(ItemFormat::V1) == 0 && static_cast<int>(ItemFormat::V11) == 1 &&
              static_cast<int>(ItemFormat::V20) == 2 && static_cast<int>(ItemFormat::NotItem) == 3);

/// The index of a layout in FieldPath::rows (NoLayout for bytes that are no item).
inline std::size_t layoutIndex(ItemFormat format) { return static_cast<std::size_t>(format); }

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
Outcome<FieldPath> parseFieldPath(std::string_view text);

/// Each field a column may show, spelled as parseFieldPath reads it: the header's fields, then
/// the ability's ("ability.NAME"), then the effect's for each of effect., equipped. and
/// ability.effect.; the item's name, file and where first. Every field of every layout, once.
std::vector<std::string> fieldPaths();

/// What a column of the field shows for an item: the field's value as the whole item shows it
/// ("20 (Large swords)", "SW1H01"), the values of each ability or effect joined by ", " (the
/// first 100, then "…"); empty when the item has no such structure.
std::string fieldText(const FieldPath& path, const QueryItem& item,
                      game::GameKind kind = game::GameKind::Unknown);

/// Whether the scope is one of the effects' (effect., equipped., ability.effect.).
bool isEffectScope(FieldScope scope);

} // namespace varnholt::item
