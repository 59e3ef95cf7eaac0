#include "game/gamefinder.h"

#include "game/filebytes.h"
#include "game/gamedetect.h"
#include "game/nocasepath.h"
#include "game/steamlibraries.h"
#include "gamefolder/registry.h"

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

// The folders under a Steam root and a Wine drive where the games are installed.
const char* const SteamRoots[] = {".steam/steam", ".local/share/Steam",
                                  ".var/app/com.valvesoftware.Steam/.local/share/Steam"};
const char* const SteamLibraryFiles[] = {"steamapps/libraryfolders.vdf",
                                         "config/libraryfolders.vdf"};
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

    // Adds each folder once, by its canonical path.
    void addOnce(std::vector<fs::path>& list, const fs::path& folder) {
        if (!isFolder(folder))
            return;
        const fs::path canonical = canonicalOf(folder);
        if (std::find(list.begin(), list.end(), canonical) == list.end())
            list.push_back(canonical);
    }

    // Looks for games up to depth folders below root.
    void searchBelow(const fs::path& root, int depth, std::size_t& budget) {
        for (const fs::path& folder : subfolders(root)) {
            if (budget == 0)
                return;
            --budget;
            if (!consider(folder, "Wine") && depth > 1)
                searchBelow(folder, depth - 1, budget);
        }
    }

private:
    std::set<fs::path> mSeen;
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
            const auto text = readWholeFile(root / name, std::uint64_t{1} << 20);
            if (!text.ok())
                continue;
            const auto folders = steamLibraryFolders(std::string_view(
                reinterpret_cast<const char*>(text.value.data()), text.value.size()));
            if (folders.ok())
                for (const std::string& folder : folders.value)
                    search.addOnce(libraries, pathFromUtf8(folder));
        }
    return libraries;
}

fs::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path();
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

    std::vector<fs::path> libraries;
    if (!places.home.empty())
        libraries = steamLibraries(search, places.home);
    for (const fs::path& library : libraries)
        for (const fs::path& game : subfolders(library / "steamapps" / "common"))
            search.consider(game, "Steam");

    if (!places.home.empty())
        for (const fs::path& folder : subfolders(places.home / "GOG Games"))
            if (!search.consider(folder / "game", "GOG"))
                search.consider(folder, "GOG");

    std::vector<fs::path> prefixes;
    if (!places.home.empty())
        search.addOnce(prefixes, places.home / ".wine");
    if (places.winePrefix)
        search.addOnce(prefixes, *places.winePrefix);
    for (const fs::path& library : libraries)
        for (const fs::path& app : subfolders(library / "steamapps" / "compatdata"))
            search.addOnce(prefixes, app / "pfx");
    for (const fs::path& prefix : prefixes) {
        // Drive C: is the prefix's dosdevices/c: link, or its drive_c folder. (On Windows a
        // part "c:" would name the drive itself: there only drive_c is looked at.)
        fs::path drive = prefix / "drive_c";
#ifndef _WIN32
        if (const fs::path link = prefix / "dosdevices" / "c:"; isFolder(link))
            drive = link;
#endif
        std::size_t budget = WineSearchBudget;
        for (const char* programs : WineProgramFolders)
            if (const auto folder = findNoCase(drive, programs))
                search.searchBelow(*folder, WineSearchDepth, budget);
    }
    return search.games;
}

} // namespace varnholt::game
