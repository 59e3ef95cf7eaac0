#pragma once

#include "base/outcome.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// Whether one part of a path (a folder or file name, in an archive's path or named by the
/// game's files) may become a file name: not empty, not "." or "..", holding no "..", no path
/// separator, none of the characters a Windows file name cannot hold (\ / : * ? " < > |), no
/// control character, and not one of the names Windows keeps for its devices (CON, PRN, AUX,
/// NUL, COM1-COM9, LPT1-LPT9, with or without an extension).
bool isSafeFileName(std::string_view name);

/// The last part of a path as UTF-8 text.
std::string utf8Name(const std::filesystem::path& path);

/// A whole path as UTF-8 text, for messages and files that name it.
std::string utf8Path(const std::filesystem::path& path);

/// A path from UTF-8 text (the game's names are ASCII, which UTF-8 keeps as it is).
std::filesystem::path pathFromUtf8(std::string_view text);

/// The folder an environment variable names (USERPROFILE, HOME, …); empty when it is unset or
/// empty. On Windows the variable is read as UTF-16, so that a folder outside the ANSI code page
/// (C:\Users\Łukasz) keeps its name.
std::filesystem::path environmentPath(const char* name);

/// The entry of a folder with this name in any case, named as it is on disk: the entry of
/// exactly this name when there is one, otherwise the first match in name order. nullopt when
/// there is none.
std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::string_view name);

/// Follows parts from a folder, each found without case.
std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::span<const std::string> parts);

/// The parts of a file name that a key or configuration file gives relative to the game folder
/// ("data\\Items.bif" gives "data", "Items.bif"), split at either kind of slash. A name that
/// could lead outside the game folder is refused: an absolute path, a UNC path, a drive letter,
/// a ".." part, or a part a file name cannot be (see isSafeFileName).
Outcome<std::vector<std::string>> relativeParts(std::string_view name);

} // namespace varnholt::game
