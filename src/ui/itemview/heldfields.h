#pragma once

#include "item/fieldvalues.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varnholt {

/// Bytes of the open item that another part of the window holds and saves (the main window's
/// boxes): the item view shows them as that part has them and edits them through it, so that
/// both stay one document and Save writes each byte once.
class HeldFields {
public:
    virtual ~HeldFields() = default;
    /// Every held field with the bytes it stands for now, at its offset in the file. A field
    /// whose holder has no valid value at the moment (a box with text that is no number) is
    /// left out.
    virtual std::vector<item::Edit> held() const = 0;
    /// Gives the held field that starts at `offset` (as held() lists it) new bytes, as if the
    /// user had entered them there.
    virtual void put(std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
    /// Whether every held field has a value its field takes. When one has not, the holder has
    /// said why (as a save would) and the item's structures must not move: the field's place
    /// in the file would no longer be known.
    virtual bool allTaken() { return true; }
    /// The item's structures moved (an effect or ability was added, removed or moved, or such
    /// an edit was undone): the holder takes every field anew from the whole item's bytes.
    virtual void reload(std::span<const std::uint8_t> bytes) { (void)bytes; }
};

} // namespace varnholt
