#pragma once

#include "base/gamekind.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnholt::game {

/// The key file of a game folder: chitin.key in any case; nullopt when the folder holds none.
std::optional<std::filesystem::path> findKeyFile(const std::filesystem::path& folder);

/// The game's name in its engine.lua ("engine_name"), which the Enhanced Editions also use as
/// the name of the user's folder of the game; nullopt when there is none.
std::optional<std::string> engineName(const std::filesystem::path& folder);

/// What a rule looks for in a game folder.
enum class MarkerKind {
    File,        ///< a file or folder, by its path below the game folder, in any case
    EngineName,  ///< text within engine_name in engine.lua
    KeyArea,     ///< an area (ARE) the key lists, by name
    KeyBiffName, ///< a BIFF the key names whose file name begins with this text, in any case
};

struct Marker {
    MarkerKind kind;
    std::string_view text;
};

/// One row of the rules that tell the games apart: the kind is the first row whose edition
/// matches (Enhanced Edition or classic), whose required marker is present (when it has one)
/// and which has any of its markers (or has none).
struct KindRule {
    GameKind kind;
    bool enhanced;
    std::optional<Marker> required;
    std::span<const Marker> anyOf;
};

/// The rules, in the order they are tried.
std::span<const KindRule> kindRules();

/// Whether a folder holds an Enhanced Edition: a lang folder, and an engine.lua file or a
/// movies folder beside it.
bool isEnhancedEditionFolder(const std::filesystem::path& folder);

/// Which game a folder holds, by the rules. Unknown when none applies.
GameKind detectGameKind(const std::filesystem::path& folder);

} // namespace varnholt::game
