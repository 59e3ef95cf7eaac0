// Loads any bytes as an item, saves it back into the same file and checks that the save kept
// the file's length and wrote nowhere but its fields. Then edits fields of every structure
// through the edit list and checks that only the edited bytes changed. The file lies in memory:
// a write past its end or a read outside it fails there, and fails the run.

#include "item/category.h"
#include "item/fieldvalues.h"
#include "item/itemfile.h"
#include "support/memoryfiles.h"
#include "support/savedfields.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace varnholt::item;

/// A value other than the field's own, as a modder would type it.
std::string otherValue(std::span<const std::uint8_t> file, std::int64_t at, const FieldRow& row) {
    if (const auto number = readNumber(file, at, row))
        return std::to_string(*number < largestValue(row) ? *number + 1 : smallestValue(row));
    return row.kind == FieldKind::TwoChars ? "ZZ" : "FUZZ";
}

void addEdits(std::vector<Edit>& edits, std::span<const std::uint8_t> file,
              const ItemLayout& layout, std::int64_t base, std::span<const FieldRow> rows,
              const std::string& prefix) {
    for (const FieldRow& row : rows) {
        auto edit = makeEdit(file, layout, prefix + std::string(row.name),
                             otherValue(file, base + row.offset, row));
        if (edit.ok())
            edits.push_back(std::move(edit.value));
    }
}

/// Edits every field of the header, of the first abilities and of their first effects: an item
/// of ITM V1 must change in exactly the edited bytes, any other file not at all.
void editEveryStructure(std::span<const std::uint8_t> data) {
    static varnholt::test::MemoryFiles files;
    static const std::filesystem::path path = "EDIT.ITM";
    files.put(path, data);
    const ItemLayout layout = locateStructures(data);
    std::vector<Edit> edits;
    addEdits(edits, data, layout, 0, headerFields(layout.format), "");
    for (int k = 1; k <= std::min(layout.equipped.present, 2); ++k)
        addEdits(edits, data, layout, layout.equipped.offsetOf(k), effectFields(layout.format),
                 "effect[" + std::to_string(k) + "].");
    for (std::size_t n = 0; n < std::min<std::size_t>(layout.abilities.size(), 2); ++n) {
        const AbilityPlace& ability = layout.abilities[n];
        const std::string name = "ability[" + std::to_string(n + 1) + "]";
        addEdits(edits, data, layout, ability.offset, abilityFields(layout.format), name + ".");
        if (ability.effects.present > 0)
            addEdits(edits, data, layout, ability.effects.first, effectFields(layout.format),
                     name + ".effect[1].");
    }
    const EditResult result = writeEdits(path, data, edits, files);
    std::vector<std::uint8_t> expected(data.begin(), data.end());
    if (result.kind == EditStatus::Saved)
        applyEdits(expected, edits);
    else if (layout.format == varnholt::ItemFormat::V1 && result.kind != EditStatus::Refused)
        std::abort();
    const std::vector<std::uint8_t>* after = files.find(path);
    if (after == nullptr || *after != expected)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static varnholt::test::MemoryFiles files;
    static const std::filesystem::path path = "FUZZ.ITM";
    files.put(path, std::span(data, size));

    varnholt::ItemDocument doc;
    if (varnholt::ReadItemFile(path, doc, files).kind != varnholt::ReadStatus::Loaded)
        std::abort();
    for (int u = 1; u <= doc.FeaturesRead; ++u)
        (void)doc.feature(u);
    // Edit what Save writes, so that each write really changes bytes.
    doc.Cost = ~doc.Cost & 0x7FFFFFFFu;
    doc.Dice = static_cast<std::uint8_t>(~doc.Dice);
    doc.Speed = static_cast<std::int16_t>(~doc.Speed);
    doc.armorclass = static_cast<std::int16_t>(~doc.armorclass);
    doc.usableBits1 = {1, 1, 1, 1, 1, 1, 1, 1};
    doc.InvenPic = varnholt::toSlot("FUZZ01");
    doc.StorPic = varnholt::toSlot("#FUZZ_02");
    if (varnholt::categoryOf(doc.itemtype).setsUnknowType())
        doc.UnknowType = -1;
    // Only a file with the signature of the layout Save knows is written; any other is left
    // exactly as it was.
    const bool itemV1 = doc.Format == varnholt::ItemFormat::V1;
    if (varnholt::WriteItemFile(doc, files).kind !=
        (itemV1 ? varnholt::WriteStatus::Saved : varnholt::WriteStatus::NotItemV1))
        std::abort();

    const std::vector<std::uint8_t>* after = files.find(path);
    if (after == nullptr)
        std::abort();
    const bool unchanged = std::equal(data, data + size, after->begin(), after->end());
    if (itemV1 ? !varnholt::test::onlySavedFieldsDiffer(std::span(data, size), *after) : !unchanged)
        std::abort();
    editEveryStructure(std::span(data, size));
    return 0;
}
