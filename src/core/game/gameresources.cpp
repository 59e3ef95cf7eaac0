#include "game/gameresources.h"

#include "base/nocasepath.h"
#include "game/filebytes.h"
#include "game/gamedetect.h"
#include "game/restype.h"
#include "text/nocase.h"

#include <algorithm>
#include <system_error>
#include <tuple>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnholt::game {

namespace {

// The folders the key's location bits name, beside the game folder itself.
std::vector<std::filesystem::path> archiveFolders(const std::filesystem::path& game,
                                                  std::uint16_t flags) {
    std::vector<std::filesystem::path> folders{game};
    if (flags & location::Cache)
        if (auto cache = findNoCase(game, "cache"))
            folders.push_back(std::move(*cache));
    for (int cd = 1; cd <= 6; ++cd)
        if (flags & location::cd(cd))
            if (auto folder = findNoCase(game, "CD" + std::to_string(cd)))
                folders.push_back(std::move(*folder));
    return folders;
}

bool endsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           text::sameNoCase(text.substr(text.size() - end.size()), end);
}

// A number that orders packed names as their texts order: the first byte highest.
std::uint64_t textOrder(PackedName name) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | ((name >> (8 * i)) & 0xFFu);
    return v;
}

/// The size and modification time of the files of a folder being listed. Where the system
/// allows, one question about a name in the folder already open: a refresh asks it of every file
/// of override, and finding each file's path again, twice, took most of a refresh's time.
class FolderStamps {
public:
    explicit FolderStamps([[maybe_unused]] const std::filesystem::path& folder) {
#ifndef _WIN32
        mFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    }
    ~FolderStamps() {
#ifndef _WIN32
        if (mFolder >= 0)
            ::close(mFolder);
#endif
    }
    FolderStamps(const FolderStamps&) = delete;
    FolderStamps& operator=(const FolderStamps&) = delete;

    /// Size and time of a file of the folder; zeros when it cannot be asked (it has gone): the
    /// next refresh finds it gone.
    std::pair<std::uintmax_t, std::int64_t> of(const std::filesystem::directory_entry& entry) {
#ifndef _WIN32
        if (mFolder >= 0) {
            const std::string& path = entry.path().native();
            struct stat status {};
            if (::fstatat(mFolder, path.c_str() + path.rfind('/') + 1, &status, 0) != 0)
                return {0, 0};
            return {static_cast<std::uintmax_t>(status.st_size),
                    std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
        }
#endif
        std::error_code sizeError;
        std::error_code timeError;
        const std::uintmax_t size = entry.file_size(sizeError);
        const auto modified = entry.last_write_time(timeError);
        return {sizeError ? 0 : size, timeError ? 0 : modified.time_since_epoch().count()};
    }

private:
#ifndef _WIN32
    int mFolder = -1;
#endif
};

std::string fileNameOf(std::string_view name, std::uint16_t type) {
    return std::string(name) + "." + std::string(extensionOf(type));
}

} // namespace

Outcome<GameResources> GameResources::open(const std::filesystem::path& gameFolder,
                                           std::vector<std::filesystem::path> overrideFolders) {
    using Opened = Outcome<GameResources>;
    const auto keyFile = findKeyFile(gameFolder);
    if (!keyFile)
        return Opened::failure("the folder holds no chitin.key");
    auto key = KeyFile::read(*keyFile);
    if (!key.ok())
        return Opened::failure(key.error);

    GameResources game;
    game.mFolder = gameFolder;
    game.mKey = std::move(key.value);
    game.mArchives.resize(game.mKey.biffs().size());
    game.mArchiveErrors.resize(game.mKey.biffs().size());
    game.mOverrideFolders = std::move(overrideFolders);

    game.mOverride = listOverride(game.mOverrideFolders);
    return Opened::success(std::move(game));
}

std::vector<GameResources::OverrideFile>
GameResources::listOverride(const std::vector<std::filesystem::path>& folders) {
    std::vector<OverrideFile> listed;
    for (const auto& folder : folders) {
        const std::size_t first = listed.size();
        std::error_code ec;
        std::filesystem::directory_iterator it(folder, ec);
        FolderStamps stamps(folder);
        for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
            std::error_code fileError;
            if (!it->is_regular_file(fileError))
                continue;
            const std::string fileName = utf8Name(it->path());
            const std::size_t dot = fileName.rfind('.');
            if (dot == std::string::npos)
                continue;
            const auto type = typeOfExtension(std::string_view(fileName).substr(dot + 1));
            const auto name = packName(std::string_view(fileName).substr(0, dot));
            if (!type || !name || dot == 0)
                continue; // the game cannot load it under a resource name
            const auto [size, modified] = stamps.of(*it);
            listed.push_back(
                {upperName(*name), *type, fileName.substr(0, dot), it->path(), size, modified});
        }
        // Two names differing only in case (on a file system that tells them apart): the first
        // by name wins, whatever order the folder lists them in.
        std::sort(listed.begin() + static_cast<std::ptrdiff_t>(first), listed.end(),
                  [](const OverrideFile& a, const OverrideFile& b) { return a.name < b.name; });
    }
    // Ordered by (upper, type), one for each: the first folder's, and in a folder the first by
    // name, as the order kept by a stable sort.
    const auto byKey = [](const OverrideFile& a, const OverrideFile& b) {
        return std::tie(a.upper, a.type) < std::tie(b.upper, b.type);
    };
    std::stable_sort(listed.begin(), listed.end(), byKey);
    listed.erase(std::unique(listed.begin(), listed.end(),
                             [](const OverrideFile& a, const OverrideFile& b) {
                                 return a.upper == b.upper && a.type == b.type;
                             }),
                 listed.end());
    return listed;
}

bool GameResources::OverrideFile::sameAs(const OverrideFile& other) const {
    // The paths' texts: comparing paths part by part would take longer than the listing.
    return upper == other.upper && type == other.type && size == other.size &&
           modified == other.modified && name == other.name && file.native() == other.file.native();
}

bool GameResources::refreshOverride() { return refreshOverride(mOverrideFolders); }

bool GameResources::refreshOverride(std::vector<std::filesystem::path> folders) {
    std::vector<OverrideFile> listed = listOverride(folders);
    if (folders == mOverrideFolders && listed.size() == mOverride.size() &&
        std::equal(listed.begin(), listed.end(), mOverride.begin(),
                   [](const OverrideFile& a, const OverrideFile& b) { return a.sameAs(b); }))
        return false;
    mOverrideFolders = std::move(folders);
    mOverride = std::move(listed);
    ++mOverrideGeneration;
    return true;
}

const GameResources::OverrideFile* GameResources::findOverride(PackedName upper,
                                                               std::uint16_t type) const {
    const auto it = std::lower_bound(
        mOverride.begin(), mOverride.end(), std::tie(upper, type),
        [](const OverrideFile& a, const auto& key) { return std::tie(a.upper, a.type) < key; });
    return it != mOverride.end() && it->upper == upper && it->type == type ? &*it : nullptr;
}

GameResource GameResources::fromOverride(const OverrideFile& f) const {
    GameResource resource;
    resource.name = f.name;
    resource.type = f.type;
    resource.safeName = isSafeResourceName(f.name);
    resource.overrideFile = f.file;
    resource.overrideSize = f.size;
    resource.overrideModified = f.modified;
    return resource;
}

GameResource GameResources::fromKey(const KeyResource& r) const {
    GameResource resource;
    resource.name = nameText(r.name);
    resource.type = r.type;
    resource.safeName = isSafeResourceName(resource.name);
    const std::uint32_t biff = r.locator.biffIndex();
    if (biff < mKey.biffs().size())
        resource.archive = mKey.biffs()[biff].fileName;
    return resource;
}

std::vector<GameResource> GameResources::list(std::uint16_t type) const {
    std::vector<std::pair<std::uint64_t, GameResource>> found;
    for (const OverrideFile& f : mOverride)
        if (f.type == type)
            found.push_back({textOrder(f.upper), fromOverride(f)});
    for (const KeyResource& r : mKey.ofType(type))
        if (mKey.find(r.name, type)->index == r.index && !findOverride(r.upper, type))
            found.push_back({textOrder(r.upper), fromKey(r)});
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameResource> resources;
    resources.reserve(found.size());
    for (auto& [upper, resource] : found)
        resources.push_back(std::move(resource));
    return resources;
}

std::optional<GameResource> GameResources::find(std::string_view name, std::uint16_t type) const {
    const auto packed = packName(name);
    if (!packed)
        return std::nullopt;
    if (const OverrideFile* f = findOverride(upperName(*packed), type))
        return fromOverride(*f);
    if (const auto r = mKey.find(*packed, type))
        return fromKey(*r);
    return std::nullopt;
}

Outcome<BiffArchive> GameResources::openArchive(const KeyBiff& biff) const {
    using Opened = Outcome<BiffArchive>;
    if (!biff.problem.empty())
        return Opened::failure(biff.problem);
    auto parts = relativeParts(biff.fileName);
    if (!parts.ok())
        return Opened::failure("the key's archive name " + parts.error + "; it is not opened");
    std::vector<std::string> compressedName = parts.value;
    // A compressed archive may be kept as .cbf where the key names a .bif.
    if (endsWithNoCase(compressedName.back(), ".bif"))
        compressedName.back().replace(compressedName.back().size() - 4, 4, ".cbf");
    for (const auto& folder : archiveFolders(mFolder, biff.locationFlags))
        for (const auto* name : {&parts.value, &compressedName})
            if (const auto file = findNoCase(folder, *name)) {
                std::error_code ec;
                if (std::filesystem::is_regular_file(*file, ec))
                    return BiffArchive::open(*file);
            }
    return Opened::failure("not found in the game folder");
}

BiffArchive* GameResources::archive(std::uint32_t index, std::string& error) {
    if (index >= mArchives.size()) {
        error = "the key lists no archive " + std::to_string(index) + " (it lists " +
                std::to_string(mArchives.size()) + ")";
        return nullptr;
    }
    if (!mArchives[index] && mArchiveErrors[index].empty()) {
        auto opened = openArchive(mKey.biffs()[index]);
        if (opened.ok())
            mArchives[index] = std::move(opened.value);
        else
            mArchiveErrors[index] = mKey.biffs()[index].fileName + ": " + opened.error;
    }
    error = mArchiveErrors[index];
    return mArchives[index] ? &*mArchives[index] : nullptr;
}

Outcome<std::vector<std::uint8_t>> GameResources::read(std::string_view name, std::uint16_t type) {
    using Read = Outcome<std::vector<std::uint8_t>>;
    const std::string shown = fileNameOf(name, type);
    const auto packed = packName(name);
    if (!packed)
        return Read::failure(shown + ": not a resource name (at most 8 characters)");
    if (const OverrideFile* f = findOverride(upperName(*packed), type))
        return readWholeFile(f->file, MaxResourceSize);
    return readFromArchive(name, type);
}

Outcome<std::vector<std::uint8_t>> GameResources::readFromArchive(std::string_view name,
                                                                  std::uint16_t type) {
    using Read = Outcome<std::vector<std::uint8_t>>;
    const std::string shown = fileNameOf(name, type);
    const auto packed = packName(name);
    if (!packed)
        return Read::failure(shown + ": not a resource name (at most 8 characters)");
    const auto r = mKey.find(*packed, type);
    if (!r)
        return Read::failure(shown + ": the game has no such resource");
    std::string error;
    BiffArchive* biff = archive(r->locator.biffIndex(), error);
    if (!biff)
        return Read::failure(shown + ": " + error);
    auto bytes = biff->read(r->locator);
    if (!bytes.ok())
        bytes.error =
            shown + " in " + mKey.biffs()[r->locator.biffIndex()].fileName + ": " + bytes.error;
    return bytes;
}

Outcome<std::vector<std::uint8_t>> GameResources::read(std::string_view fileName) {
    using Read = Outcome<std::vector<std::uint8_t>>;
    const std::size_t dot = fileName.rfind('.');
    const auto type =
        dot == std::string_view::npos ? std::nullopt : typeOfExtension(fileName.substr(dot + 1));
    if (!type)
        return Read::failure(std::string(fileName) + ": not a known resource type");
    return read(fileName.substr(0, dot), *type);
}

std::size_t GameResources::memoryUse() const {
    std::size_t bytes = mKey.memoryUse() + mOverride.capacity() * sizeof(OverrideFile) +
                        mArchives.capacity() * sizeof(std::optional<BiffArchive>) +
                        mArchiveErrors.capacity() * sizeof(std::string);
    for (const OverrideFile& f : mOverride)
        bytes += f.name.capacity() + f.file.native().capacity();
    return bytes;
}

PvrzPages GameResources::pvrzPages() {
    return [this](std::uint32_t page) -> std::optional<std::vector<std::uint8_t>> {
        auto bytes = read(pvrzPageName(page), restype::Pvrz);
        return bytes.ok() ? std::optional(std::move(bytes.value)) : std::nullopt;
    };
}

} // namespace varnholt::game
