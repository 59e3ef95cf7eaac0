#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::effects {
class NameSource;
}

/// An item's changes against a base written as a patch in the mod installer's language: the
/// functions a modder would write, each matching what it changes by what identifies it (an
/// ability by its fields, an effect by enough of its fields that exactly one matches on the
/// base), so that the patch holds on a game where another mod changed the item before.
namespace varnholt::item {

/// What a patch is made with.
struct PatchOptions {
    /// The game kind whose names the comments use.
    game::GameKind kind = game::GameKind::Unknown;
    /// Names of resources and strings for the comments; may be null.
    const effects::NameSource* names = nullptr;
};

/// The patch of one item.
struct ItemPatch {
    /// The patch lines that change the base into the edited item, without the COPY_EXISTING
    /// line that opens the item: empty when nothing of the game's changes.
    std::string body;
    /// What the patch could not say (an effect no set of fields singles out on the base, bytes
    /// no field holds): each a line for the modder; the patch leaves these out.
    std::vector<std::string> notes;

    /// True when the body holds no line the installer runs, only comments (a name that differs
    /// only by its padding says so in one).
    bool changesNothing() const;
};

/// The patch that turns the item whose file holds `base` into the one whose file holds
/// `edited`. Fails when either is no item file.
Outcome<ItemPatch> makePatch(std::span<const std::uint8_t> base,
                             std::span<const std::uint8_t> edited,
                             const PatchOptions& options = {});

/// A whole patch of one item: COPY_EXISTING ~NAME.ITM~ ~override~ and the body, or a comment
/// that nothing changes.
std::string patchText(std::string_view itemFileName, const ItemPatch& patch);

/// The installer script of a mod of one component: BACKUP, AUTHOR, BEGIN and the patches.
std::string tp2Text(std::string_view modName, std::string_view author, std::string_view patches);

} // namespace varnholt::item
