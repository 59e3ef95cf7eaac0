#include "item/itempatch.h"

namespace varnholt::item {

// A first body: nothing is written yet.
Outcome<ItemPatch> makePatch(std::span<const std::uint8_t> /*base*/,
                             std::span<const std::uint8_t> /*edited*/,
                             const PatchOptions& /*options*/) {
    return Outcome<ItemPatch>::success({});
}

std::string patchText(std::string_view itemFileName, const ItemPatch& patch) {
    std::string text = "COPY_EXISTING ~" + std::string(itemFileName) + "~ ~override~\n";
    text += patch.body;
    return text;
}

std::string tp2Text(std::string_view modName, std::string_view author, std::string_view patches) {
    std::string text = "BACKUP ~" + std::string(modName) + "/backup~\nAUTHOR ~" +
                       std::string(author) + "~\n\nBEGIN ~" + std::string(modName) + "~\n\n";
    text += patches;
    return text;
}

} // namespace varnholt::item
