#pragma once

#include "text/nocase.h"

#include <algorithm>
#include <string>
#include <string_view>

/// The texts of a query compared without regard to case: field names, words, names of values
/// and bits, resource names and the item's own texts. Only the ASCII letters have a case here,
/// as in the game's resource names; every other byte is compared as it is.
namespace varnholt::item::querytext {

using text::sameNoCase;
using text::startsNoCase;
using text::upperText;

inline char upper(char c) { return text::upperAscii(c); }

/// A name of a parameter's value as typed names are compared: in lower case, with '-', '_' and
/// ' ' alike (all made ' ').
inline std::string foldedName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = c == '-' || c == '_' ? ' ' : text::lowerAscii(c);
    return out;
}

/// Whether `text` holds `upperNeedle` (already in upper case), without regard to case.
inline bool holdsNoCase(std::string_view text, std::string_view upperNeedle) {
    if (upperNeedle.empty())
        return true;
    if (text.size() < upperNeedle.size())
        return false;
    for (std::size_t i = 0; i + upperNeedle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < upperNeedle.size() && upper(text[i + k]) == upperNeedle[k])
            ++k;
        if (k == upperNeedle.size())
            return true;
    }
    return false;
}

/// Whether `text` equals `upperValue` (already in upper case), without regard to case.
inline bool equalsNoCase(std::string_view text, std::string_view upperValue) {
    if (text.size() != upperValue.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != upperValue[i])
            return false;
    return true;
}

} // namespace varnholt::item::querytext
