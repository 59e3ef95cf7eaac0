#pragma once

#include "base/outcome.h"
#include "item/itempatch.h"

#include <filesystem>
#include <string>
#include <string_view>

/// What a patch of an item is written as: the name it copies the item by, the file offered for
/// it, whether it says anything, and its file, written whole or not at all.
namespace varnholt::item {

/// The name a patch copies an item by: the file's name before its last dot, in capitals, with
/// the item type's extension ("VHAXE01.ITM" for .../override/vhaxe01.itm). The game finds its
/// resources by that name in any case.
std::string patchItemName(const std::filesystem::path& file);

/// The file offered for the patch of an item named `itemName` ("VHAXE01.ITM"): "VHAXE01.tpa".
/// The patch is installer action code (it copies the item, then patches it), which a mod's
/// script takes in with INCLUDE; ".tpa" is the extension such code goes by.
std::string patchFileName(std::string_view itemName);

/// Whether a patch has nothing to say: no line that changes the item and no note of a change
/// it could not say.
bool nothingToPatch(const ItemPatch& patch);

/// Whether `file` begins as an item file of any layout: a file no patch is written over.
bool holdsItem(const std::filesystem::path& file);

/// Writes a patch's text into `file`, whole or not at all: as a new file, or, with `replace`,
/// in place of the file of that name, which keeps what it held when the write fails. An item
/// file is never replaced: a patch chosen to go where an item lies writes nothing. Empty when
/// written, else why not.
Outcome<Done> writePatchFile(const std::filesystem::path& file, std::string_view text,
                             bool replace);

} // namespace varnholt::item
