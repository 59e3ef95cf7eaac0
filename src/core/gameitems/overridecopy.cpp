/*
 * Copies a game resource into the override folder and refuses when a file of that name is already
 * there. Both public functions take their path from copyFileIn, so a path asked for beforehand is
 * the one written to as long as the folder stays as it was. copyToOverride goes from checks to
 * effects: the name first, then the folder and a clash in any case, the file last. The record is
 * filled along the way and moved into the outcome, so a failure carries it too.
 */
#include "gameitems/overridecopy.h"

#include "base/nocasepath.h"
#include "game/resourcename.h"
#include "item/newfile.h"

#include <optional>
#include <system_error>
#include <utility>

namespace varnholt::game {

namespace {

// The extension comes without its dot: "SW1H01" and "ITM" give "SW1H01.ITM".
std::string fileNameOf(std::string_view name, std::string_view extension) {
    return std::string(name) + "." + std::string(extension);
}

/// NAME.EXT in the game's folder override: the one found in any case, else the one to be made.
std::filesystem::path copyFileIn(const std::optional<std::filesystem::path>& existingFolder,
                                 const std::filesystem::path& gameFolder, std::string_view name,
                                 std::string_view extension) {
    return (existingFolder ? *existingFolder : gameFolder / "override") /
           pathFromUtf8(fileNameOf(name, extension));
}

} // namespace

std::filesystem::path overrideCopyFile(const std::filesystem::path& gameFolder,
                                       std::string_view name, std::string_view extension) {
    return copyFileIn(findNoCase(gameFolder, "override"), gameFolder, name, extension);
}

OverrideCopyResult copyToOverride(const std::filesystem::path& gameFolder, std::string_view name,
                                  bool safeName, std::string_view extension,
                                  std::span<const std::uint8_t> bytes) {
    using Status = OverrideCopy::Status;
    OverrideCopy copy;
    const std::string fileName = fileNameOf(name, extension);
    copy.shownName = "override/" + fileName;
    // Tested before the name becomes part of a path or the disk is looked at, so copy.file is
    // still empty in this failure and only shownName tells what was asked for.
    if (!safeName || !isSafeResourceName(name))
        return OverrideCopyResult::failure(
            Status::UnsafeName, "the resource name cannot be a file name; nothing was written",
            std::move(copy));
    const auto existingFolder = findNoCase(gameFolder, "override");
    copy.file = copyFileIn(existingFolder, gameFolder, name, extension);
    const std::filesystem::path folder = copy.file.parent_path();
    // The game finds names without case: a file of this name in any case is this resource.
    if (existingFolder) {
        if (const auto existing = findNoCase(folder, fileName)) {
            copy.file = *existing;
            copy.shownName = "override/" + utf8Name(*existing);
            return OverrideCopyResult::failure(
                Status::Exists, "the file exists already; it is not overwritten", std::move(copy));
        }
    } else {
        std::error_code ec;
        // A directory that exists by now is no error here, so one made since the lookup is simply
        // used.
        std::filesystem::create_directory(folder, ec);
        if (ec)
            return OverrideCopyResult::failure(
                Status::Failed, "the folder override could not be made (" + ec.message() + ")",
                std::move(copy));
    }
    const NewFileResult written = writeNewFile(copy.file, bytes);
    switch (written.kind) {
    case NewFileStatus::Written:
        return OverrideCopyResult::success(std::move(copy));
    // The lookup above does not settle it: a file can appear between it and the write, and that
    // ends as Exists too.
    case NewFileStatus::Exists:
        return OverrideCopyResult::failure(Status::Exists, written.error, std::move(copy));
    case NewFileStatus::Failed:
        break;
    }
    return OverrideCopyResult::failure(Status::Failed, written.error, std::move(copy));
}

} // namespace varnholt::game
