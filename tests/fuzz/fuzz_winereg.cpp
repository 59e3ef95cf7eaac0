// Reads any bytes as the text of a Wine system.reg and turns what it finds into text as
// ReadRegistryValue does: nothing may crash, hang or break the lookup's promises.

#include "gamefolder/registry.h"
#include "gamefolder/winereg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Lookup {
    varnholt::RegistryKey root;
    const char* subKey;
    const char* valueName;
};

constexpr Lookup Lookups[] = {
    {varnholt::HKeyLocalMachine, varnholt::GameFolderKey, varnholt::GameFolderValue},
    {varnholt::HKeyLocalMachine, "", ""},
    {varnholt::HKeyLocalMachine, "Software\\A", "A"},
    {varnholt::HKeyCurrentUser, varnholt::GameFolderKey, varnholt::GameFolderValue},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& lookup : Lookups) {
        const auto value =
            varnholt::queryWineRegistry(text, lookup.root, lookup.subKey, lookup.valueName);
        if (value && lookup.root != varnholt::HKeyLocalMachine)
            std::abort(); // only the machine's keys live in system.reg
        if (value && !text.starts_with("WINE REGISTRY Version 2"))
            std::abort();

        std::string valueText = "in";
        const auto result = varnholt::storeRegistryValue(value, valueText);
        if (result == 0 && !valueText.empty())
            std::abort();
        if (result != 0 && result != -1)
            std::abort();
        if (result == -1 && value->type == varnholt::RegSz &&
            valueText.size() >= varnholt::RegistryBufferSize)
            std::abort(); // at most 1023 characters and the zero, or 1024 without it
    }
    return 0;
}
