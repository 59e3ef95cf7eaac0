#pragma once

#include "base/outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// The library folders a Steam libraryfolders.vdf names, in its order. The file is Valve's
/// key-value text: quoted or bare strings, nested blocks in braces, // comments. Both of its
/// layouts are read: "libraryfolders" { "0" { "path" "/games" ... } } and the older
/// "LibraryFolders" { "1" "/games" }. Text that is not well formed (a string or block not
/// closed, a stray brace, nesting deeper than 32 blocks) gives an error with its offset.
Outcome<std::vector<std::string>> steamLibraryFolders(std::string_view vdf);

} // namespace varnholt::game
