#pragma once

// What the game launchers record of the games they installed, as far as finding a game folder
// needs it. Each reader takes the text of one file and never fails: what it cannot read it
// leaves out.

#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// Every string value of the key `key` anywhere in a JSON text, in the text's order: the
/// "install_path" of each game in a launcher's list of installed games, whether the list is an
/// array of objects or an object of objects. The string escapes of JSON are resolved (\u
/// escapes to UTF-8, a surrogate pair to its one character, an escape that names no character
/// to U+FFFD). Reading stops where the text stops being JSON (a string that is not closed, a
/// list cut short): the values before that point are kept.
std::vector<std::string> jsonStringValues(std::string_view json, std::string_view key);

#ifndef _WIN32
/// The scalar value of `key` in the mapping `section` of a YAML text such as a Lutris game's
/// configuration ("game:" then "  exe: ...", "  prefix: ..."), read as YAML reads it (yaml-cpp):
/// any quoting, escapes (\xE9, \u2019, \U0001F600), a scalar folded onto further lines, flow
/// mappings, comments. "" when the text is no YAML, or the section or the key is not there or
/// holds no scalar. Not on Windows: Lutris, the one launcher writing YAML, runs on Linux only,
/// and the Windows builds do without a YAML library.
std::string yamlValue(std::string_view yaml, std::string_view section, std::string_view key);
#endif

} // namespace varnholt::game
