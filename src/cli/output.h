#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace varnholt::cli {

/// Text of the item file's single-byte code page (Windows-1252) as UTF-8, as the editor shows
/// it: the five codes the code page leaves unassigned become the control characters of the
/// same value, as Windows itself reads them.
std::string itemText(std::string_view bytes);

/// A name from the game's files as one printable field of a line: printable ASCII as it is,
/// every other byte and the backslash as \xNN, so that no name can break a line or a column.
std::string printableName(std::string_view name);

/// A folder or file path as one printable field of a line, escaped as names are, except that
/// spaces and well-formed UTF-8 characters stay as they are: control characters, DEL, the
/// backslash and each byte that is not part of a UTF-8 character become \xNN. On Windows the
/// path is written with '/' between its folders, which Windows reads alike, so that its
/// separators need no escaping.
std::string printablePath(const std::filesystem::path& path);

/// A file's name as text, such as an archive's name as the game's key gives it ("data\Items.bif"),
/// escaped as printablePath escapes a path's bytes: spaces and well-formed UTF-8 characters stay,
/// control characters, DEL, the backslash and each byte that is not part of a UTF-8 character
/// become \xNN ("data\x5CItems.bif"), so that two names never print alike.
std::string printableFileName(std::string_view name);

/// Text from the game's files for a line of output: control characters as \xNN, everything
/// else as it is.
std::string printableText(std::string_view text);

/// Prints "varnholt-cli: " and the message on standard error.
void printError(std::string_view message);

} // namespace varnholt::cli
