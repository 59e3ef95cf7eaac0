// Reads any text as a Steam libraryfolders.vdf: nothing may crash or hang, and a library
// folder is only ever a string the text held.

#include "game/steamlibraries.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto folders = varnholt::game::steamLibraryFolders(text);
    if (!folders.ok() && folders.error.empty())
        std::abort();
    for (const auto& folder : folders.value)
        if (folder.size() > size)
            std::abort();
    return 0;
}
