// Loads any bytes as an item, saves it back into the same file and checks that the save kept
// the file's length and wrote nowhere but its fields. The file lies in memory: a write past its
// end or a read outside it fails there, and fails the run.

#include "item/category.h"
#include "item/itemfile.h"
#include "support/memoryfiles.h"
#include "support/savedfields.h"

#include <algorithm>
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
    if (varnholt::WriteItemFile(doc, files) !=
        (itemV1 ? varnholt::WriteStatus::Saved : varnholt::WriteStatus::NotItemV1))
        std::abort();

    const std::vector<std::uint8_t>* after = files.find(path);
    if (after == nullptr)
        std::abort();
    const bool unchanged = std::equal(data, data + size, after->begin(), after->end());
    if (itemV1 ? !varnholt::test::onlySavedFieldsDiffer(std::span(data, size), *after) : !unchanged)
        std::abort();
    return 0;
}
