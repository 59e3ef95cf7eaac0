/*
 * Replaces an item's file with new bytes, keeps dated copies of it and puts such a copy back.
 * Saving a shape and restoring a backup take the same path: the copy is made first, then
 * replaceFile compares the file with the bytes its caller read, and only then writes, verifies and
 * renames. A step that fails puts its reason in the result's error and ends the call before the
 * item is touched. No index of backups is kept: the folder name is computed from the item's path
 * and the time is read from each file name, so both forms of name must stay stable for old backups
 * to be found.
 */
#include "item/rewrite.h"

#include "base/nocasepath.h"
#include "item/fieldvalues.h"
#include "item/newfile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace varnholt::item {

namespace {

/// A short stable name for a folder: the FNV-1a hash of its path's bytes.
std::string folderHash(const std::filesystem::path& folder) {
    std::uint32_t hash = 2166136261u;
    for (char8_t c : folder.generic_u8string()) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    // Eight hexadecimal digits and the closing null; "%08x" pads, so the name has the same length
    // for every hash.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

// Relative spellings and links that lead to one file give one path here, so they share a backup
// folder. weakly_canonical also accepts a path whose last parts do not exist; if it fails, the
// plain absolute path is used, and at worst the path as given.
std::filesystem::path absoluteOf(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

// makeBackup and listBackups both find the folder through this function. The hash of the parent
// folder keeps apart items of the same name from different folders.
std::filesystem::path backupFolder(const std::filesystem::path& root,
                                   const std::filesystem::path& item) {
    const std::filesystem::path absolute = absoluteOf(item);
    std::filesystem::path name = absolute.filename();
    name += "-" + folderHash(absolute.parent_path());
    return root / name;
}

} // namespace

// Fixed widths with leading zeros make comparing two names as text the same as comparing the local
// times they show, which listBackups relies on for its order.
std::string timeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() %
        1000;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// The length is 8 digits, a dash, 6 digits, a dash and 3 digits: 19. The milliseconds must be
// digits but are left out of the result. Only the form is checked, not whether the date exists.
std::string whenOfStamp(std::string_view stem) {
    if (stem.size() != 19 || stem[8] != '-' || stem[15] != '-')
        return {};
    // The cast matters: isdigit is undefined for a negative char, which a byte above 0x7F can be.
    for (std::size_t k = 0; k < stem.size(); ++k)
        if (k != 8 && k != 15 && !std::isdigit(static_cast<unsigned char>(stem[k])))
            return {};
    const auto part = [&](std::size_t at, std::size_t n) {
        return std::string(stem.substr(at, n));
    };
    return part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2) + " " + part(9, 2) + ":" + part(11, 2) +
           ":" + part(13, 2);
}

namespace {

// With both ends given, spans of different lengths compare unequal and neither is read past its
// end.
bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

ReplaceResult
replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> expectedNow,
            std::span<const std::uint8_t> bytes,
            const std::function<std::vector<std::string>(std::span<const std::uint8_t>)>& check,
            const ReplaceFaults& faults) {
    ReplaceResult result;
    std::error_code ec;
    // A link stays a link: the file it names is the one replaced, beside itself.
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(file, ec)) {
        target = std::filesystem::canonical(file, ec);
        if (ec) {
            result.error = "the link names no file (" + ec.message() + "); nothing was written";
            return result;
        }
    }

    const auto now = readWholeFile(target);
    if (!now.ok()) {
        result.error = now.error + "; nothing was written";
        return result;
    }
    if (!sameBytes(now.value, expectedNow)) {
        result.error = "the file changed since it was read (another program wrote it); nothing "
                       "was written";
        return result;
    }

    // Writing beside the resolved target keeps the later rename within one folder, where it needs
    // no copying between file systems.
    const TemporaryFile temporary = writeTemporaryBeside(target, bytes, faults.diskFullAfter);
    if (!temporary.ok()) {
        result.error = temporary.error + "; the file is as it was";
        return result;
    }
    // An error from the removal lands in `ec` and is not reported, so the caller sees the reason
    // that stopped the replacement. Failed checks already stored in `result` are returned too.
    const auto discard = [&](std::string why) {
        std::filesystem::remove(temporary.value, ec);
        result.error = std::move(why);
        return result;
    };
    if (faults.written)
        faults.written(temporary.value);

    // What the disk now holds is what is checked, read back as any item is read.
    const auto back = readWholeFile(temporary.value);
    if (!back.ok())
        return discard("the new file cannot be read back (" + back.error +
                       "); the file is as it was");
    if (!sameBytes(back.value, bytes))
        return discard("the new file does not read back as written; the file is as it was");
    // An empty `check` is skipped. All failures are kept in the result, while the error text
    // quotes only the first.
    if (check) {
        result.value.failedChecks = check(back.value);
        if (!result.value.failedChecks.empty())
            return discard("the new file failed its check (" + result.value.failedChecks.front() +
                           "); the file is as it was");
    }

    // An empty string means the rename succeeded. The simulated fault skips the real rename, so
    // the target keeps its old bytes.
    const std::string renamed = faults.renameFails ? std::string("renaming failed")
                                                   : replaceFileName(temporary.value, target);
    if (!renamed.empty())
        return discard("the new file could not take the item's name (" + renamed +
                       "); the file is as it was");
    return result;
}

std::filesystem::path defaultBackupRoot() {
    using game::environmentPath;
#ifdef _WIN32
    if (auto local = environmentPath("LOCALAPPDATA"); !local.empty())
        return local / "varnholt" / "backups";
    if (auto home = environmentPath("USERPROFILE"); !home.empty())
        return home / "AppData" / "Local" / "varnholt" / "backups";
#else
    // A relative XDG_DATA_HOME is passed over, as the backups would otherwise depend on the
    // working directory.
    if (auto data = environmentPath("XDG_DATA_HOME"); !data.empty() && data.is_absolute())
        return data / "varnholt" / "backups";
    if (auto home = environmentPath("HOME"); !home.empty())
        return home / ".local" / "share" / "varnholt" / "backups";
#endif
    return {};
}

Outcome<std::filesystem::path> makeBackup(const BackupPlace& place,
                                          const std::filesystem::path& item,
                                          std::span<const std::uint8_t> bytes) {
    using Result = Outcome<std::filesystem::path>;
    // Success with an empty path means that backups are turned off, not that one was made.
    if (place.root.empty())
        return Result::success({});
    const std::filesystem::path folder = backupFolder(place.root, item);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Result::failure("the backup folder " + game::utf8Path(folder) + " cannot be made (" +
                               ec.message() + ")");
    // The hash in the folder's name cannot be turned back into a path, so this file records it. It
    // is written once, and failing to write it does not stop the backup.
    const std::string origin = game::utf8Path(absoluteOf(item)) + "\n";
    const auto originBytes =
        std::span(reinterpret_cast<const std::uint8_t*>(origin.data()), origin.size());
    if (!std::filesystem::exists(folder / "origin.txt", ec))
        writeNewFile(folder / "origin.txt", originBytes);

    // A name per millisecond; a name already taken moves on by one.
    auto when = std::chrono::system_clock::now();
    NewFileResult written;
    std::filesystem::path copy;
    // Only a taken name is tried again: if the stamp ending in 123 exists, 124 is next. Any other
    // failure ends the loop at once, and after 1000 taken names the last "exists" result is
    // reported as the error.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        copy = folder / (timeStamp(when) + ".itm");
        written = writeNewFile(copy, bytes);
        if (written.kind != NewFileStatus::Exists)
            break;
        when += std::chrono::milliseconds(1);
    }
    if (!written.ok())
        return Result::failure("no backup could be made in " + game::utf8Path(folder) + " (" +
                               written.error + ")");

    // Only the newest are kept.
    const auto backups = listBackups(place.root, item);
    // The list is newest first, so with `keep` 20 and 21 backups only index 20 is removed. A
    // `keep` of zero or less counts as 1. A removal that fails is ignored, as the new copy is
    // already written.
    for (std::size_t k = static_cast<std::size_t>(std::max(place.keep, 1)); k < backups.size(); ++k)
        std::filesystem::remove(backups[k].file, ec);
    return Result::success(copy);
}

std::vector<Backup> listBackups(const std::filesystem::path& root,
                                const std::filesystem::path& item) {
    std::vector<Backup> backups;
    if (root.empty())
        return backups;
    std::error_code ec;
    // A folder that does not exist sets `ec` and yields no entries, so an item never backed up has
    // an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(backupFolder(root, item), ec)) {
        const std::filesystem::path& path = entry.path();
        // Files of other names, "origin.txt" among them, give an empty time and are skipped, so
        // makeBackup's pruning cannot delete them.
        const std::string when = whenOfStamp(game::utf8Path(path.stem()));
        if (path.extension() != ".itm" || when.empty() || !entry.is_regular_file(ec))
            continue;
        backups.push_back({path, when, static_cast<std::int64_t>(entry.file_size(ec))});
    }
    // Directory order is unspecified; descending names put the latest stamp first.
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return a.file.filename() > b.file.filename();
    });
    return backups;
}

ShapeSaveResult saveShape(const std::filesystem::path& file, std::span<const std::uint8_t> loaded,
                          const ItemShape& shape, const BackupPlace& backup, bool makeBackupNow,
                          const ReplaceFaults& faults) {
    ShapeSaveResult result;
    // The copy holds `loaded`, not a fresh read. replaceFile refuses when the file no longer
    // matches `loaded`, so after a successful save the backup is exactly what was replaced.
    if (makeBackupNow && !backup.root.empty()) {
        const auto made = makeBackup(backup, file, loaded);
        if (!made.ok()) {
            result.error = made.error + "; nothing was saved";
            return result;
        }
        result.value.backup = made.value;
    }
    const std::vector<std::uint8_t> bytes = writeShape(shape);
    const ReplaceResult replaced = replaceFile(
        file, loaded, bytes,
        [&shape](std::span<const std::uint8_t> back) { return checkShape(back, shape); }, faults);
    result.error = replaced.error;
    result.value.failedChecks = replaced.value.failedChecks;
    return result;
}

ShapeSaveResult restoreBackup(const std::filesystem::path& file, const std::filesystem::path& copy,
                              const BackupPlace& backup) {
    ShapeSaveResult result;
    // The copy must be read before makeBackup runs, whose pruning may delete this very file: with
    // `keep` 20 and 20 backups, restoring the oldest pushes it out.
    const auto restored = readWholeFile(copy);
    if (!restored.ok()) {
        result.error = "the backup cannot be read (" + restored.error + "); nothing was restored";
        return result;
    }
    // These bytes serve both as the new backup and as what replaceFile expects to find, so a
    // change made in between stops the restore.
    const auto now = readWholeFile(file);
    if (!now.ok()) {
        result.error = now.error + "; nothing was restored";
        return result;
    }
    if (!backup.root.empty()) {
        const auto made = makeBackup(backup, file, now.value);
        if (!made.ok()) {
            result.error = made.error + "; nothing was restored";
            return result;
        }
        result.value.backup = made.value;
    }
    // The check accepts any content, so a backup goes back byte for byte even if its structure is
    // unusual; the read-back comparison in replaceFile still applies.
    const ReplaceResult replaced =
        replaceFile(file, now.value, restored.value,
                    [](std::span<const std::uint8_t>) { return std::vector<std::string>{}; });
    result.error = replaced.error;
    return result;
}

} // namespace varnholt::item
