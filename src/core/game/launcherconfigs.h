#pragma once

// What the game launchers of Linux record of the games they installed, as far as finding a game
// folder needs it. Each reader takes the text of one file and never fails: what it cannot read
// it leaves out.

#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// Every string value of the key `key` anywhere in a JSON text, in the text's order: the
/// "install_path" of each game in a launcher's list of installed games, whether the list is an
/// array of objects or an object of objects. The string escapes of JSON are resolved (\u
/// escapes to UTF-8, a surrogate pair to its one character). Reading stops at a string that is
/// not closed.
std::vector<std::string> jsonStringValues(std::string_view json, std::string_view key);

/// The value of `key` in the block `section` of a YAML text such as a game's configuration
/// ("game:" then "  exe: ...", "  prefix: ..."): only keys directly inside a block that starts
/// at the beginning of a line are read. A value in double quotes has its backslash escapes
/// resolved, one in single quotes its doubled quotes; a plain value ends before a " #" comment.
/// "" when the block or the key is not there.
std::string yamlValue(std::string_view yaml, std::string_view section, std::string_view key);

} // namespace varnholt::game
