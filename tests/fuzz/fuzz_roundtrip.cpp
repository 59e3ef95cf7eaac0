// Loads any bytes as an item, saves it back into the same file and checks that the save kept
// the file's length and wrote nowhere but its fields. The file lies in memory: a write past its
// end or a read outside it fails there, and fails the run.

#include "item/category.h"
#include "item/itemfile.h"
#include "support/memoryfiles.h"
#include "support/savedfields.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static varnholt::test::MemoryFiles files;
    static const std::filesystem::path path = "FUZZ.ITM";
    files.put(path, std::span(data, size));

    varnholt::ItemDocument doc;
    if (varnholt::ReadItemFile(path, doc, files) != varnholt::ReadStatus::Loaded)
        std::abort();
    for (int u = 1; u <= doc.FeaturesRead; ++u)
        (void)doc.feature(u);
    // Edit what Save writes, so that each write really changes bytes.
    doc.Cost = static_cast<std::int16_t>(~doc.Cost);
    doc.Speed = static_cast<std::int16_t>(~doc.Speed);
    doc.armorclass = static_cast<std::int16_t>(~doc.armorclass);
    doc.usableBits1 = {1, 1, 1, 1, 1, 1, 1, 1};
    doc.InvenPic = varnholt::toSlot("FUZZ01");
    if (varnholt::categoryOf(doc.itemtype).setsUnknowType())
        doc.UnknowType = -1;
    if (varnholt::WriteItemFile(doc, files) != varnholt::WriteStatus::Saved)
        std::abort();

    const std::vector<std::uint8_t>* after = files.find(path);
    if (after == nullptr || !varnholt::test::onlySavedFieldsDiffer(std::span(data, size), *after))
        std::abort();
    return 0;
}
