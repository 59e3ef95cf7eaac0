// Compares any two items, both taken from the input: its first two bytes (little-endian) give
// the length of the first item (the top bit picks the game whose effect names are shown), the
// bytes after that are the first item and then the second. Nothing may crash or hang; two files
// differ exactly when they hold different bytes, an item compared with itself has no change,
// each item's irregularities are the same whichever side it is on, and every change names its
// place and shows its values apart.

#include "item/itemdiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using varnholt::item::Change;
using varnholt::item::ChangeKind;
using varnholt::item::ItemDiff;

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkChanges(const ItemDiff& diff) {
    for (const Change& change : diff.changes) {
        check(!varnholt::item::changeLine(change).empty());
        check(!change.address().empty());
        switch (change.kind) {
        case ChangeKind::Field:
            check(!change.field.empty() && change.to == 0);
            // What the shown values would hide is shown apart (in quotes, with the bytes).
            check(change.before != change.after);
            break;
        case ChangeKind::Added:
        case ChangeKind::Removed:
            check(!change.place.empty() && change.field.empty() && change.to == 0);
            break;
        case ChangeKind::Moved:
            check(!change.place.empty() && !change.placeAfter.empty() && change.to >= 1);
            break;
        case ChangeKind::Layout:
            check(!change.field.empty() && change.place.empty());
            break;
        }
    }
    const auto notes = varnholt::item::irregularityNotes(diff, "before", "after");
    check(notes.empty() == (diff.irregularBefore.empty() && diff.irregularAfter.empty()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const unsigned prefix = data[0] | (unsigned{data[1]} << 8);
    const auto kind = (prefix & 0x8000u) != 0 ? varnholt::game::GameKind::BaldursGate2
                                              : varnholt::game::GameKind::Unknown;
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    const std::size_t split = std::min<std::size_t>(prefix & 0x7FFFu, rest.size());
    const auto a = rest.first(split);
    const auto b = rest.subspan(split);
    const bool same = std::equal(a.begin(), a.end(), b.begin(), b.end());

    const ItemDiff forth = varnholt::item::diffItems(a, b, kind);
    const ItemDiff back = varnholt::item::diffItems(b, a, kind);
    check(forth.identical() == same && back.identical() == same);
    check(forth.irregularBefore == back.irregularAfter);
    check(forth.irregularAfter == back.irregularBefore);
    checkChanges(forth);
    checkChanges(back);

    for (const auto item : {a, b}) {
        const ItemDiff self = varnholt::item::diffItems(item, item, kind);
        check(self.identical() && self.irregularBefore == self.irregularAfter);
    }
    return 0;
}
