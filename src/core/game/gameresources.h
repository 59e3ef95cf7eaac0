#pragma once

#include "base/outcome.h"
#include "game/biffarchive.h"
#include "game/keyfile.h"
#include "game/pvrzpage.h"
#include "game/resourcename.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// The largest resource read from an override folder.
inline constexpr std::uint64_t MaxResourceSize = std::uint64_t{1} << 30;

/// One resource of a game and where it lives.
struct GameResource {
    std::string name; ///< as the key or the file names it, without extension
    std::uint16_t type = 0;
    /// Whether the name may become a file name (isSafeResourceName). A resource whose name may
    /// not is still listed and read, but never extracted under its name.
    bool safeName = true;
    /// The file, when an override folder holds the resource.
    std::filesystem::path overrideFile;
    /// The override file's size and modification time (a count the system keeps, compared and
    /// never shown) when its folder was last read: with the path, they tell whether a file read
    /// before is the same file now.
    std::uintmax_t overrideSize = 0;
    std::int64_t overrideModified = 0;
    /// The BIFF file name as the key gives it, when an archive holds the resource.
    std::string archive;

    bool inOverride() const { return !overrideFile.empty(); }
};

/// The resources of a game folder as the game finds them: a file in an override folder first
/// (the folders in the order given), then the archives the key lists. Names compare without
/// case. The override folders are listed when the game is opened and again on refreshOverride,
/// as files come and go while a program runs. Archives are opened when a resource is first read
/// from them; the game's files are never written. Not for use from two threads at once.
class GameResources {
public:
    /// Reads the game's chitin.key (in any case) and lists the override folders (the first has
    /// the highest priority). An error when the folder has no key or the key cannot be read.
    static Outcome<GameResources> open(const std::filesystem::path& gameFolder,
                                       std::vector<std::filesystem::path> overrideFolders);

    const std::filesystem::path& folder() const { return mFolder; }
    const KeyFile& key() const { return mKey; }
    const std::vector<std::filesystem::path>& overrideFolders() const { return mOverrideFolders; }

    /// Lists the override folders again, so that what was added, removed or changed in them
    /// since they were last listed is what the game's resources are. True when the listing
    /// changed: a resource came or went, or a file's size or modification time is not what it
    /// was (an item saved in place counts).
    bool refreshOverride();
    /// As refreshOverride(), with the override folders given (the first has the highest
    /// priority): a folder made or removed since the game was opened. A change of the folders
    /// alone counts as a change.
    bool refreshOverride(std::vector<std::filesystem::path> folders);
    /// A number that grows by one each time a refresh finds the listing changed: what a cache
    /// of the game's resources compares to know it may be out of date.
    std::uint64_t overrideGeneration() const { return mOverrideGeneration; }

    /// Every resource of a type, each once where the game would take it from, ordered by name
    /// (in upper case).
    std::vector<GameResource> list(std::uint16_t type) const;

    /// The resource of this name and type, where the game would take it from.
    std::optional<GameResource> find(std::string_view name, std::uint16_t type) const;

    /// The bytes of a resource, by name and type.
    Outcome<std::vector<std::uint8_t>> read(std::string_view name, std::uint16_t type);

    /// The bytes of a resource as the archives hold it, whatever an override folder holds.
    Outcome<std::vector<std::uint8_t>> readFromArchive(std::string_view name, std::uint16_t type);

    /// The bytes of a resource, by "NAME.EXT" (any case).
    Outcome<std::vector<std::uint8_t>> read(std::string_view fileName);

    /// The texture pages of the game's pictures (BAM V2), read as resources when a picture
    /// needs them. The pages are read through this object, which must outlive the function.
    PvrzPages pvrzPages();

    /// The archive with this index in the key, opened when first asked for; nullptr with the
    /// reason in error when it cannot be used (its name leads outside the game folder, it is
    /// missing, or it is not a BIFF).
    BiffArchive* archive(std::uint32_t index, std::string& error);

    /// The memory the index takes beyond its object (the key's tables and the override list).
    std::size_t memoryUse() const;

private:
    struct OverrideFile {
        PackedName upper = 0;
        std::uint16_t type = 0;
        std::string name;
        std::filesystem::path file;
        std::uintmax_t size = 0;
        std::int64_t modified = 0;

        bool sameAs(const OverrideFile& other) const;
    };

    static std::vector<OverrideFile>
    listOverride(const std::vector<std::filesystem::path>& folders);
    const OverrideFile* findOverride(PackedName upper, std::uint16_t type) const;
    GameResource fromOverride(const OverrideFile& f) const;
    Outcome<BiffArchive> openArchive(const KeyBiff& biff) const;
    GameResource fromKey(const KeyResource& r) const;

    std::filesystem::path mFolder;
    std::vector<std::filesystem::path> mOverrideFolders;
    KeyFile mKey;
    std::vector<OverrideFile> mOverride; // ordered by (upper, type), one for each
    std::uint64_t mOverrideGeneration = 0;
    std::vector<std::optional<BiffArchive>> mArchives;
    std::vector<std::string> mArchiveErrors;
};

} // namespace varnholt::game
