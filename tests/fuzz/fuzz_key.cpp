// Reads any bytes as a chitin.key: nothing may crash, and every resource the key lists must be
// found again by its name and type.

#include "game/keyfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnholt::game;
    const auto key = KeyFile::parse(std::span<const std::uint8_t>(data, size));
    if (!key.ok())
        return 0;
    if (key.value.biffs().size() * 12 + key.value.resourceCount() * 14 + 24 > size)
        std::abort(); // the tables fit in the file, or the key is refused
    for (std::size_t i = 0; i < key.value.resourceCount(); ++i) {
        const KeyResource r = key.value.resource(i);
        const auto found = key.value.find(r.name, r.type);
        if (!found || found->upper != r.upper || found->type != r.type || found->index > i)
            std::abort(); // the first entry of this name and type is found
    }
    for (const KeyBiff& biff : key.value.biffs())
        if (biff.fileName.empty() == biff.problem.empty())
            std::abort(); // a BIFF has a name or says why not
    (void)key.value.ofType(0x3ED);
    return 0;
}
