// The number-box conversion and the name cleaning for any text.

#include "item/names.h"
#include "item/numbers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // An accepted number reads back the same from its decimal form.
    if (const auto value = varnholt::parseNumberBox(text)) {
        if (varnholt::parseNumberBox(std::to_string(*value)) != value)
            std::abort();
    }

    // The cleaned name keeps only the printable ASCII characters a file name can hold, in the
    // order they came.
    const std::string cleaned = varnholt::verif(text);
    std::size_t from = 0;
    for (const char c : cleaned) {
        const bool kept = c > ' ' && c <= '~' &&
                          std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos;
        from = text.find(c, from);
        if (!kept || from == std::string::npos)
            std::abort();
        ++from;
    }

    // A slot always holds 8 characters.
    if (varnholt::slotText(varnholt::toSlot(varnholt::trimSpaces(text))).size() != 8)
        std::abort();
    return 0;
}
