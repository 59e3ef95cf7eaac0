#include "game/gamefinder.h"

#include "base/nocasepath.h"
#include "game/filebytes.h"
#include "game/gamedetect.h"
#include "game/launcherconfigs.h"
#include "game/steamlibraries.h"
#include "gamefolder/registry.h"
#include "gamefolder/winereg.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

namespace varnholt::game {

namespace {

namespace fs = std::filesystem;

// How deep below Program Files a game may lie (e.g. Publisher/Collection/Game), and how many
// folders one prefix's search may look at, so that a vast drive cannot make it hang.
constexpr int WineSearchDepth = 3;
constexpr std::size_t WineSearchBudget = 20000;
// The largest configuration file read.
constexpr std::uint64_t MaxConfigSize = std::uint64_t{4} << 20;

// The places below the home folder that each launcher uses by default, from each one's own
// documentation, each list in the order it is searched.

// Steam: its own folder, the Flatpak's and the Snap's; the libraries their libraryfolders.vdf
// names follow.
const char* const SteamRoots[] = {".steam/steam", ".local/share/Steam",
                                  ".var/app/com.valvesoftware.Steam/.local/share/Steam",
                                  "snap/steam/common/.local/share/Steam"};
const char* const SteamLibraryFiles[] = {"steamapps/libraryfolders.vdf",
                                         "config/libraryfolders.vdf"};
// Heroic: its configuration (and the Flatpak's), whose lists of installed games name each
// game's "install_path"; its default install folder; its Wine prefixes, one folder each (in
// "default" in its newer versions).
const char* const HeroicConfigs[] = {".config/heroic",
                                     ".var/app/com.heroicgameslauncher.hgl/config/heroic"};
const char* const HeroicInstalledLists[] = {"gog_store/installed.json",
                                            "legendaryConfig/legendary/installed.json"};
constexpr const char* HeroicGames = "Games/Heroic";
#ifndef _WIN32
// Lutris (on Linux only): a YAML file for each game (the configuration folder in older versions,
// the data folder in newer ones, and the Flatpak's two), and the system options naming the
// default install folder ("game_path", ~/Games unless changed).
const char* const LutrisGameConfigs[] = {".config/lutris/games", ".local/share/lutris/games",
                                         ".var/app/net.lutris.Lutris/config/lutris/games",
                                         ".var/app/net.lutris.Lutris/data/lutris/games"};
const char* const LutrisSystemConfigs[] = {".config/lutris/system.yml",
                                           ".local/share/lutris/system.yml",
                                           ".var/app/net.lutris.Lutris/config/lutris/system.yml",
                                           ".var/app/net.lutris.Lutris/data/lutris/system.yml"};
constexpr const char* LutrisGames = "Games";
#endif

// Folders whose every subfolder is a Wine prefix, with the word each game found in one of them
// is listed with.
struct PrefixFolder {
    const char* folder;
    const char* source;
};
const PrefixFolder PrefixFolders[] = {
    {"Games/Heroic/Prefixes", "Heroic"},
    {"Games/Heroic/Prefixes/default", "Heroic"},
    {"Games", "Lutris"},
    {".local/share/bottles/bottles", "Bottles"},
    {".var/app/com.usebottles.bottles/data/bottles/bottles", "Bottles"},
    {".PlayOnLinux/wineprefix", "PlayOnLinux"},
};

// The folders on a Wine drive where the games are installed.
const char* const WineProgramFolders[] = {"Program Files", "Program Files (x86)", "GOG Games"};

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path canonicalOf(const fs::path& p) {
    std::error_code ec;
    auto c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// The folders inside a folder, in name order.
std::vector<fs::path> subfolders(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec))
        if (isFolder(it->path()))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> configText(const fs::path& file) {
    const auto bytes = readWholeFile(file, MaxConfigSize);
    if (!bytes.ok())
        return std::nullopt;
    return std::string(bytes.value.begin(), bytes.value.end());
}

// A path a launcher's configuration names; only an absolute one is taken, as a relative one
// would depend on the folder this program runs in.
std::optional<fs::path> configuredPath(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    fs::path path = pathFromUtf8(text);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

// A Wine prefix: a folder with a C: drive or a registry.
bool isWinePrefix(const fs::path& folder) {
    std::error_code ec;
    return isFolder(folder / "drive_c") || isFolder(folder / "dosdevices") ||
           fs::is_regular_file(folder / "system.reg", ec);
}

class Search {
public:
    std::vector<FoundGame> games;

    // Adds a folder when it holds a game and has not been found yet; true when it holds one.
    bool consider(const fs::path& folder, const char* source) {
        if (!findKeyFile(folder))
            return false;
        const fs::path canonical = canonicalOf(folder);
        if (mSeen.insert(canonical).second)
            games.push_back({folder, detectGameKind(folder), source});
        return true;
    }

    // A game folder as GOG's installers lay it out: the game in its "game" subfolder, or in
    // the folder itself.
    void considerInstall(const fs::path& folder, const char* source) {
        if (!consider(folder / "game", source))
            consider(folder, source);
    }

    // Adds each folder once, by its canonical path.
    void addOnce(std::vector<fs::path>& list, const fs::path& folder) {
        if (!isFolder(folder))
            return;
        const fs::path canonical = canonicalOf(folder);
        if (std::find(list.begin(), list.end(), canonical) == list.end())
            list.push_back(canonical);
    }

    // Looks for games up to depth folders below root.
    void searchBelow(const fs::path& root, int depth, std::size_t& budget, const char* source) {
        for (const fs::path& folder : subfolders(root)) {
            if (budget == 0)
                return;
            --budget;
            if (!consider(folder, source) && depth > 1)
                searchBelow(folder, depth - 1, budget, source);
        }
    }

private:
    std::set<fs::path> mSeen;
};

// The Wine prefixes to search, each once, with the word for the games found in it.
class Prefixes {
public:
    struct Prefix {
        fs::path folder;
        const char* source;
    };

    void add(const fs::path& folder, const char* source) {
        if (!isFolder(folder))
            return;
        const fs::path canonical = canonicalOf(folder);
        if (std::none_of(mList.begin(), mList.end(),
                         [&](const Prefix& p) { return p.folder == canonical; }))
            mList.push_back({canonical, source});
    }

    // Each subfolder of `folder` that is a prefix.
    void addEachIn(const fs::path& folder, const char* source) {
        for (const fs::path& prefix : subfolders(folder))
            if (isWinePrefix(prefix))
                add(prefix, source);
    }

    const std::vector<Prefix>& list() const { return mList; }

private:
    std::vector<Prefix> mList;
};

std::vector<fs::path> steamLibraries(Search& search, const fs::path& home) {
    std::vector<fs::path> roots;
    for (const char* root : SteamRoots)
        search.addOnce(roots, home / root);
    std::vector<fs::path> libraries;
    for (const fs::path& root : roots)
        search.addOnce(libraries, root);
    for (const fs::path& root : roots)
        for (const char* name : SteamLibraryFiles) {
            const auto text = configText(root / name);
            if (!text)
                continue;
            const auto folders = steamLibraryFolders(*text);
            if (folders.ok())
                for (const std::string& folder : folders.value)
                    search.addOnce(libraries, pathFromUtf8(folder));
        }
    return libraries;
}

// Heroic's games: those its lists of installed games name, then the folders of its default
// install folder.
void searchHeroic(Search& search, const fs::path& home) {
    for (const char* config : HeroicConfigs)
        for (const char* list : HeroicInstalledLists)
            if (const auto text = configText(home / config / list))
                for (const std::string& folder : jsonStringValues(*text, "install_path"))
                    if (const auto path = configuredPath(folder))
                        search.considerInstall(*path, "Heroic");
    for (const fs::path& folder : subfolders(home / HeroicGames))
        search.considerInstall(folder, "Heroic");
}

#ifndef _WIN32
// How many game configurations of a launcher are read.
constexpr std::size_t MaxGameConfigs = 4096;

// The files of a folder with the extension, in name order, at most MaxGameConfigs of them.
std::vector<fs::path> filesOf(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end && found.size() < MaxGameConfigs;
         it.increment(ec))
        if (it->path().extension() == extension && fs::is_regular_file(it->path(), ec))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

// Lutris's games: the folders each game's configuration names (its working folder, the folder
// of its program, which may be given within its prefix), then the folders of its install
// folders (the one its system options name, and ~/Games). The prefixes its configurations name,
// and those in the install folder its system options name, join `prefixes`.
void searchLutris(Search& search, Prefixes& prefixes, const fs::path& home) {
    std::vector<fs::path> installFolders;
    for (const char* config : LutrisSystemConfigs)
        if (const auto text = configText(home / config))
            if (const auto path = configuredPath(yamlValue(*text, "system", "game_path")))
                search.addOnce(installFolders, *path);
    for (const fs::path& folder : installFolders)
        prefixes.addEachIn(folder, "Lutris");
    search.addOnce(installFolders, home / LutrisGames);

    for (const char* folder : LutrisGameConfigs)
        for (const fs::path& file : filesOf(home / folder, ".yml")) {
            const auto text = configText(file);
            if (!text)
                continue;
            const auto prefix = configuredPath(yamlValue(*text, "game", "prefix"));
            if (const auto workingDir = configuredPath(yamlValue(*text, "game", "working_dir")))
                search.consider(*workingDir, "Lutris");
            const std::string exe = yamlValue(*text, "game", "exe");
            if (const auto program = configuredPath(exe))
                search.consider(program->parent_path(), "Lutris");
            else if (prefix && !exe.empty())
                search.consider((*prefix / pathFromUtf8(exe)).parent_path(), "Lutris");
            if (prefix)
                prefixes.add(*prefix, "Lutris");
        }
    for (const fs::path& installFolder : installFolders)
        for (const fs::path& folder : subfolders(installFolder))
            if (!isWinePrefix(folder))
                search.considerInstall(folder, "Lutris");
}
#endif

void searchPrefix(Search& search, const Prefixes::Prefix& prefix) {
#ifndef _WIN32
    // The folder the game recorded in the prefix's registry. (On Windows a part "c:" of the
    // prefix's drive links would name the drive itself: there only the folders are looked at.)
    if (const std::string folder = wineGameFolder(prefix.folder); !folder.empty())
        search.consider(fs::path(folder), prefix.source);
#endif
    // Drive C: is the prefix's dosdevices/c: link, or its drive_c folder.
    fs::path drive = prefix.folder / "drive_c";
#ifndef _WIN32
    if (const fs::path link = prefix.folder / "dosdevices" / "c:"; isFolder(link))
        drive = link;
#endif
    std::size_t budget = WineSearchBudget;
    for (const char* programs : WineProgramFolders)
        if (const auto folder = findNoCase(drive, programs))
            search.searchBelow(*folder, WineSearchDepth, budget, prefix.source);
}

} // namespace

GameSearchPlaces systemSearchPlaces() {
    GameSearchPlaces places;
#ifdef _WIN32
    places.home = environmentPath("USERPROFILE");
#else
    places.home = environmentPath("HOME");
#endif
    if (auto prefix = environmentPath("WINEPREFIX"); !prefix.empty())
        places.winePrefix = prefix;
    places.registryFolder = gameFolder();
    return places;
}

std::vector<FoundGame> findGames(const GameSearchPlaces& places) {
    Search search;
    if (!places.registryFolder.empty())
        search.consider(pathFromUtf8(places.registryFolder), "registry");
    if (places.home.empty() && !places.winePrefix)
        return search.games;
    const fs::path& home = places.home;

    std::vector<fs::path> libraries;
    if (!home.empty())
        libraries = steamLibraries(search, home);
    for (const fs::path& library : libraries)
        for (const fs::path& game : subfolders(library / "steamapps" / "common"))
            search.consider(game, "Steam");

    // ~/.wine and WINEPREFIX go first, each searched whether or not the other is set; then the
    // prefixes the launchers' configurations name, then those of the launchers' default folders.
    Prefixes prefixes;
    if (!home.empty())
        prefixes.add(home / ".wine", "Wine");
    if (places.winePrefix)
        prefixes.add(*places.winePrefix, "Wine");
    if (!home.empty()) {
        for (const fs::path& folder : subfolders(home / "GOG Games"))
            search.considerInstall(folder, "GOG");
        searchHeroic(search, home);
#ifndef _WIN32
        searchLutris(search, prefixes, home);
#endif
        for (const PrefixFolder& folder : PrefixFolders)
            prefixes.addEachIn(home / folder.folder, folder.source);
    }
    // Steam's Proton prefixes, one for each game Steam runs with Proton, its own or one added
    // to it: the registry of each is read too, as a game installed into one by hand (by GOG's
    // installer, say) may be named nowhere else.
    for (const fs::path& library : libraries)
        for (const fs::path& app : subfolders(library / "steamapps" / "compatdata"))
            prefixes.add(app / "pfx", "Wine");
    for (const Prefixes::Prefix& prefix : prefixes.list())
        searchPrefix(search, prefix);
    return search.games;
}

} // namespace varnholt::game
