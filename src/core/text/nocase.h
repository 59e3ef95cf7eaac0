#pragma once

#include <algorithm>
#include <string>
#include <string_view>

/// Names compared without regard to case, as the game compares its resource and file names and
/// as the item's field and value names are taken: only the letters A to Z fold, so that a name's
/// other bytes (Windows-1252 letters among them) compare exactly.
namespace varnholt::text {

/// The letter in lower case; every other character as it is.
constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

/// The letter in upper case; every other character as it is.
constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

/// The text with the letters a to z in upper case; every other byte as it is.
inline std::string upperText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

/// True when the two names are the same but for the case of the letters A to Z.
constexpr bool sameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

/// True when `text` begins with `start`, but for the case of the letters A to Z.
constexpr bool startsNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && sameNoCase(text.substr(0, start.size()), start);
}

} // namespace varnholt::text
