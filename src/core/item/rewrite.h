#pragma once

#include "item/itemshape.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Writing an item whose shape changed: the one write that replaces a whole file. The new bytes
/// go into a temporary file beside the item, which is flushed, read back and checked before it
/// takes the item's name in one step; until then the item's file is untouched, and on any
/// failure it stays as it was and the temporary file is removed.
namespace varnholt::item {

/// Points where a test can make the replacement fail as a disk, a crash or the system would.
struct ReplaceFaults {
    /// Called with the temporary file's path once it is written and flushed, before it is read
    /// back; a test may change or kill the process there. May be empty.
    std::function<void(const std::filesystem::path&)> written;
    /// Writing fails after this many bytes with "no space left on the device" (-1: never).
    std::int64_t diskFullAfter = -1;
    /// The final rename fails.
    bool renameFails = false;
};

/// What a replacement leaves beside its error: what the check of the new bytes found, when it
/// failed. Written when the error is empty.
struct Replaced {
    std::vector<std::string> failedChecks;
};
using ReplaceResult = Outcome<Replaced>;

/// Replaces the file at `file` by `bytes`, whole or not at all. Nothing is written when the
/// file's bytes are no longer `expectedNow` (another program changed it since it was read),
/// when `check` returns failures for the bytes read back from the temporary file, or on any
/// write, flush or rename failure. A link is followed: the file it names is replaced, the link
/// stays. The new file keeps the old one's permissions.
ReplaceResult
replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> expectedNow,
            std::span<const std::uint8_t> bytes,
            const std::function<std::vector<std::string>(std::span<const std::uint8_t>)>& check,
            const ReplaceFaults& faults = {});

/// Where backups are kept, and how many of each item.
struct BackupPlace {
    std::filesystem::path root; ///< empty: no backup is made
    int keep = 20;
};

/// The backup folder under the user's data folder: $XDG_DATA_HOME/varnholt/backups (by default
/// ~/.local/share/varnholt/backups) or, on Windows, %LOCALAPPDATA%\varnholt\backups. Empty when
/// neither the variables nor a home folder are known.
std::filesystem::path defaultBackupRoot();

/// "20261217-224005-123" for a time, local: how backups and batches are named, in the order of
/// their times.
std::string timeStamp(std::chrono::system_clock::time_point when);

/// "2026-12-17 22:40:05" from a name timeStamp gave; empty for a name of another form.
std::string whenOfStamp(std::string_view stem);

/// One backup of an item.
struct Backup {
    std::filesystem::path file;
    std::string when; ///< "2026-12-17 22:40:05", local time, from its name
    std::int64_t size = 0;
};

/// Keeps a copy of an item's bytes: in a folder of the root named after the item's file and a
/// short hash of its folder ("SW1H01.ITM-3f2a91c0"), which also holds "origin.txt" with the
/// item's full path, as "YYYYMMDD-HHMMSS-mmm.itm" (local time), written whole; only the newest
/// `keep` of the item are kept. The error says why no backup was made.
Outcome<std::filesystem::path> makeBackup(const BackupPlace& place,
                                          const std::filesystem::path& item,
                                          std::span<const std::uint8_t> bytes);

/// The backups of an item, the newest first.
std::vector<Backup> listBackups(const std::filesystem::path& root,
                                const std::filesystem::path& item);

/// What a structural save leaves beside its error (why nothing was saved; empty when saved).
struct ShapeSaved {
    std::vector<std::string> failedChecks;
    /// The backup made, if any; made before the file is replaced, so kept also when the save
    /// then fails.
    std::filesystem::path backup;
};
using ShapeSaveResult = Outcome<ShapeSaved>;

/// Saves a new shape of the item at `file`, which held `loaded` when read: a backup of the
/// loaded bytes first (when `backup` names a root and `makeBackupNow`), then the shape's bytes
/// through replaceFile, checked with checkShape. Nothing is written if the backup cannot be made.
ShapeSaveResult saveShape(const std::filesystem::path& file, std::span<const std::uint8_t> loaded,
                          const ItemShape& shape, const BackupPlace& backup, bool makeBackupNow,
                          const ReplaceFaults& faults = {});

/// Puts a backup's bytes back in place of the item, whole or not at all, after a backup of the
/// item as it is now (so that a restore can itself be undone).
ShapeSaveResult restoreBackup(const std::filesystem::path& file, const std::filesystem::path& copy,
                              const BackupPlace& backup);

} // namespace varnholt::item
