#pragma once

#include "jsonwriter.h"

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
/// the file as null.
void writeWholeItem(JsonWriter& json, std::span<const std::uint8_t> file,
                    const item::ItemLayout& layout);

/// `set` on addresses of the whole item (Enchantment=3, ability[2].DiceSides=8, ...): every
/// value is checked first and nothing is written on any refusal. The exit code.
int setByAddress(const std::string& file,
                 const std::vector<std::pair<std::string, std::string>>& assignments,
                 FileAccess& files);

} // namespace varnholt::cli
