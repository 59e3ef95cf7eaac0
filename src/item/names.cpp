#include "item/names.h"

#include <algorithm>

namespace varnholt {

IconSlot toSlot(std::string_view text) {
    IconSlot slot;
    slot.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), slot.size()), slot.begin());
    return slot;
}

std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string verif(const std::string& chaine) {
    std::string kept;
    kept.reserve(chaine.size());
    for (const char c : chaine) {
        // Compared as byte codes, not with the locale-dependent <cctype> classes: accented
        // letters of the code page must be dropped as well.
        const auto code = static_cast<unsigned char>(c);
        if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
            (code >= 'A' && code <= 'Z'))
            kept.push_back(c);
    }
    return kept;
}

} // namespace varnholt
