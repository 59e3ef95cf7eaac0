#include "gameitems/overridecopy.h"

#include "base/nocasepath.h"
#include "game/resourcename.h"
#include "item/newfile.h"

#include <system_error>

namespace varnholt::game {

OverrideCopy copyToOverride(const std::filesystem::path& gameFolder, std::string_view name,
                            bool safeName, std::string_view extension,
                            std::span<const std::uint8_t> bytes) {
    OverrideCopy copy;
    const std::string fileName = std::string(name) + "." + std::string(extension);
    copy.shownName = "override/" + fileName;
    if (!safeName || !isSafeResourceName(name)) {
        copy.status = OverrideCopy::Status::UnsafeName;
        return copy;
    }
    const auto existingFolder = findNoCase(gameFolder, "override");
    const std::filesystem::path folder = existingFolder ? *existingFolder : gameFolder / "override";
    copy.file = folder / pathFromUtf8(fileName);
    // The game finds names without case: a file of this name in any case is this resource.
    if (existingFolder) {
        if (const auto existing = findNoCase(folder, fileName)) {
            copy.status = OverrideCopy::Status::Exists;
            copy.file = *existing;
            copy.shownName = "override/" + utf8Name(*existing);
            return copy;
        }
    } else {
        std::error_code ec;
        std::filesystem::create_directory(folder, ec);
        if (ec) {
            copy.error = "the folder override could not be made (" + ec.message() + ")";
            return copy;
        }
    }
    const NewFileResult written = writeNewFile(copy.file, bytes);
    switch (written.kind) {
    case NewFileStatus::Written:
        copy.status = OverrideCopy::Status::Written;
        break;
    case NewFileStatus::Exists:
        copy.status = OverrideCopy::Status::Exists;
        break;
    case NewFileStatus::Failed:
        copy.error = written.error;
        break;
    }
    return copy;
}

} // namespace varnholt::game
