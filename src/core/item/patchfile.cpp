/*
 * Derives the names a patch goes by and writes its text to disk. An item name and a patch file
 * name are both made by cutting at the last dot and adding a fixed extension. Writing takes one of
 * two paths: a new file is written directly, while an existing one is first checked for an item
 * signature and then replaced through a temporary file beside it.
 */
#include "item/patchfile.h"

#include "base/nocasepath.h"
#include "item/itemtables.h"
#include "item/newfile.h"
#include "text/nocase.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <system_error>

namespace varnholt::item {

bool holdsItem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<std::uint8_t, SignatureSize> first{};
    // A file that cannot be opened, or is shorter than a signature, counts as no item.
    if (!in.read(reinterpret_cast<char*>(first.data()), first.size()))
        return false;
    return formatOfSignature(first) != ItemFormat::NotItem;
}

std::string patchItemName(const std::filesystem::path& file) {
    const std::string name = game::utf8Name(file);
    // Without a dot, rfind gives npos and substr keeps the whole name, so "vhaxe01" also becomes
    // "VHAXE01.ITM".
    std::string item = name.substr(0, name.rfind('.'));
    std::ranges::transform(item, item.begin(), text::upperAscii);
    return item + ".ITM";
}

std::string patchFileName(std::string_view itemName) {
    const std::size_t dot = itemName.rfind('.');
    return std::string(dot == std::string_view::npos ? itemName : itemName.substr(0, dot)) + ".tpa";
}

bool nothingToPatch(const ItemPatch& patch) { return patch.body.empty() && patch.notes.empty(); }

Outcome<Done> writePatchFile(const std::filesystem::path& file, std::string_view text,
                             bool replace) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::error_code ec;
    if (!replace || !std::filesystem::exists(file, ec)) {
        const NewFileResult written = writeNewFile(file, bytes);
        if (!written.ok())
            return Outcome<Done>::failure(written.error);
        return {};
    }
    // Must come before the temporary file is made, so that a refusal leaves nothing behind.
    if (holdsItem(file))
        return Outcome<Done>::failure("it is an item file, which a patch never replaces; nothing "
                                      "was written");
    const TemporaryFile temporary = writeTemporaryBeside(file, bytes);
    if (!temporary.ok())
        return Outcome<Done>::failure(temporary.error);
    if (std::string why = replaceFileName(temporary.value, file); !why.empty()) {
        // The temporary file is removed on failure; ec keeps a failed removal from throwing, and
        // the rename's error is the one reported.
        std::filesystem::remove(temporary.value, ec);
        return Outcome<Done>::failure(why + "; nothing was written");
    }
    return {};
}

} // namespace varnholt::item
