#include "game/resourcename.h"

#include "base/nocasepath.h"

#include <algorithm>
#include <array>

namespace varnholt::game {

std::optional<PackedName> packName(std::string_view text) {
    if (text.size() > 8 || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    PackedName v = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        v |= PackedName{static_cast<std::uint8_t>(text[i])} << (8 * i);
    return v;
}

std::string nameText(PackedName name) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
        const auto c = static_cast<char>((name >> (8 * i)) & 0xFFu);
        if (c == '\0')
            break;
        text.push_back(c);
    }
    return text;
}

bool isSafeResourceName(std::string_view name) { return isSafeFileName(name); }

} // namespace varnholt::game
