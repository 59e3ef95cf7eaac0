// Reads any bytes as a BIFF archive in any of its three forms and reads resources from it:
// nothing may crash, and what is read lies within the archive.

#include "game/biffarchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnholt::game;
    auto archive = BiffArchive::fromBytes(std::vector<std::uint8_t>(data, data + size));
    if (!archive.ok())
        return 0;
    const BiffTable* table = archive.value.table();
    if (!table)
        return 0;
    std::size_t reads = 0;
    for (const BiffFileEntry& e : table->files()) {
        if (++reads > 64)
            break;
        const auto bytes = archive.value.read(Locator{e.locator & 0x3FFFu});
        if (bytes.ok() && archive.value.form() == BiffArchive::Form::Plain &&
            bytes.value.size() > size)
            std::abort(); // a resource lies within its archive
    }
    for (const BiffTilesetEntry& e : table->tilesets()) {
        if (++reads > 96)
            break;
        (void)archive.value.read(Locator{e.locator & 0xFC000u});
    }
    // Locators no entry has.
    for (std::uint32_t locator : {0u, 1u, 0x3FFFu, 0x4000u, 0xFFFFFFFFu})
        (void)archive.value.read(Locator{locator});
    return 0;
}
