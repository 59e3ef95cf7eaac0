#include "game/overridefolders.h"

#include "base/nocasepath.h"
#include "game/gamedetect.h"
#include "game/resourcename.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace varnholt::game {

namespace {

using enum OverrideBase;

// The classic games read these folders before their archives, the first one first.
constexpr std::array Classic = {
    OverrideRow{Game, "characters"}, OverrideRow{Game, "portraits"}, OverrideRow{Game, "sounds"},
    OverrideRow{Game, "scripts"},    OverrideRow{Game, "override"},
};

// The Enhanced Editions add the user's folders above the game's own, and the folders of the
// language played; a file in any of them takes the place of the archives' resource.
constexpr std::array Enhanced = {
    OverrideRow{User, "movies"},    OverrideRow{User, "characters"},
    OverrideRow{User, "portraits"}, OverrideRow{User, "sounds"},
    OverrideRow{User, "scripts"},   OverrideRow{User, "override"},
    OverrideRow{Lang, "override"},  OverrideRow{Lang, "movies"},
    OverrideRow{Game, "movies"},    OverrideRow{Game, "characters"},
    OverrideRow{Game, "portraits"}, OverrideRow{Lang, "sounds"},
    OverrideRow{Game, "sounds"},    OverrideRow{Game, "scripts"},
    OverrideRow{Game, "override"},
};

} // namespace

std::span<const OverrideRow> overrideRows(bool enhanced) {
    if (enhanced)
        return Enhanced;
    return Classic;
}

std::filesystem::path userGameFolder(const std::filesystem::path& gameFolder, GameKind kind,
                                     const std::filesystem::path& userData) {
    const GameKindInfo& info = infoOf(kind);
    if (!info.enhanced || userData.empty())
        return {};
    const std::string name = engineName(gameFolder).value_or(std::string(info.profileFolder));
    if (!isSafeFileName(name))
        return {};
    return userData / pathFromUtf8(name);
}

std::vector<std::filesystem::path> overrideFolders(const std::filesystem::path& gameFolder,
                                                   GameKind kind, std::string_view locale,
                                                   const std::filesystem::path& userData) {
    const bool enhanced = infoOf(kind).enhanced;
    const std::filesystem::path user = userGameFolder(gameFolder, kind, userData);
    std::optional<std::filesystem::path> lang;
    if (enhanced && isSafeFileName(locale))
        if (const auto langs = findNoCase(gameFolder, "lang"))
            lang = findNoCase(*langs, locale);

    std::vector<std::filesystem::path> folders;
    for (const OverrideRow& row : overrideRows(enhanced)) {
        std::optional<std::filesystem::path> base;
        if (row.base == Game)
            base = gameFolder;
        else if (row.base == Lang)
            base = lang;
        else if (!user.empty())
            base = user;
        if (!base)
            continue;
        std::error_code ec;
        if (auto folder = findNoCase(*base, row.folder);
            folder && std::filesystem::is_directory(*folder, ec))
            folders.push_back(std::move(*folder));
    }
    return folders;
}

std::filesystem::path systemUserDataFolder() {
#ifdef _WIN32
    const auto profile = environmentPath("USERPROFILE");
    return profile.empty() ? profile : profile / "Documents";
#else
    if (auto data = environmentPath("XDG_DATA_HOME"); !data.empty())
        return data;
    const auto home = environmentPath("HOME");
    return home.empty() ? home : home / ".local" / "share";
#endif
}

} // namespace varnholt::game
