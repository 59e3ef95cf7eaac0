// Loads any bytes as an item, saves it back into the same file and checks that the save kept
// the file's length and wrote nowhere but its fields.

#include "item/category.h"
#include "item/itemfile.h"
#include "support/savedfields.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string scratchFile() {
    return (std::filesystem::temp_directory_path() /
            ("varnholt-fuzz-" + std::to_string(::getpid()) + ".itm"))
        .string();
}

void writeAll(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = scratchFile();
    writeAll(path, data, size);

    varnholt::ItemDocument doc;
    if (varnholt::ReadItemFile(path, doc) != varnholt::ReadStatus::Loaded)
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
    if (varnholt::WriteItemFile(doc) !=
        (itemV1 ? varnholt::WriteStatus::Saved : varnholt::WriteStatus::NotItemV1))
        std::abort();

    const auto after = readAll(path);
    if (after.size() != size)
        std::abort();
    for (std::size_t k = 0; k < size; ++k)
        if (after[k] != data[k] && (!itemV1 || !varnholt::test::isSavedFieldByte(k)))
            std::abort();
    return 0;
}
