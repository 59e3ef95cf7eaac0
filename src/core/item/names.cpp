#include "item/names.h"

#include <algorithm>

namespace varnholt {

namespace {

// Compared as byte codes, not with the locale-dependent <cctype> classes: letters of the code
// page above 0x7F must not count.
bool isLetterOrDigit(unsigned char code) {
    return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
           (code >= 'A' && code <= 'Z');
}

} // namespace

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

std::string_view nameInField(std::string_view field) {
    return trimSpaces(field.substr(0, field.find('\0')));
}

bool isNameCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x21 || code > 0x7E)
        return false;
    return std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos;
}

std::string verif(const std::string& chaine) {
    std::string kept;
    kept.reserve(chaine.size());
    std::copy_if(chaine.begin(), chaine.end(), std::back_inserter(kept), isNameCharacter);
    return kept;
}

bool isWrittenName(std::string_view cleaned) {
    return std::any_of(cleaned.begin(), cleaned.end(),
                       [](char c) { return isLetterOrDigit(static_cast<unsigned char>(c)); });
}

std::string nameOfBox(std::string_view typed) {
    return verif(std::string(slotText(toSlot(trimSpaces(typed)))));
}

std::array<std::uint8_t, IconNameSize> nameBytes(std::string_view cleaned) {
    std::array<std::uint8_t, IconNameSize> bytes{};
    const IconSlot slot = toSlot(cleaned);
    std::copy(slot.begin(), slot.end(), bytes.begin());
    if (cleaned.size() < IconNameSize)
        bytes[IconNameSize - 1] = 0;
    return bytes;
}

} // namespace varnholt
