#pragma once

#include "jsonwriter.h"

#include "base/gamekind.h"
#include "effects/effectmeaning.h"
#include "item/fileaccess.h"
#include "item/itemlayout.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace varnholt::cli {

/// Writes the members "header", "abilities", "effects" and "problems" of an item's JSON object:
/// every field of every structure by the core's tables, a field that reaches past the end of
/// the file as null; each effect with its sentence and its parameters read by their meaning
/// in the game kind `meanings`, with the game's names from `names` when given.
void writeWholeItem(JsonWriter& json, std::span<const std::uint8_t> file,
                    const item::ItemLayout& layout, game::GameKind meanings,
                    const effects::NameSource* names);

/// `set` on addresses of the whole item (Enchantment=3, ability[2].DiceSides=8, ...): every
/// value is checked first and nothing is written on any refusal. An effect's parameter also
/// takes the names of its values, as its code means them in the game kind `chosen` (the one of
/// the item's layout first). The exit code.
int setByAddress(const std::string& file,
                 const std::vector<std::pair<std::string, std::string>>& assignments,
                 FileAccess& files, game::GameKind chosen);

} // namespace varnholt::cli
