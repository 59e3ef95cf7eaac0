#include "game/gamedata.h"

#include "base/nocasepath.h"
#include "game/bamfile.h"
#include "game/gamedetect.h"
#include "game/overridefolders.h"
#include "game/restype.h"

namespace varnholt::game {

Outcome<std::shared_ptr<GameData>> GameData::open(const std::filesystem::path& folder,
                                                  std::string_view locale,
                                                  const std::filesystem::path& userData) {
    using Opened = Outcome<std::shared_ptr<GameData>>;
    const GameKind kind = detectGameKind(folder);
    auto resources = GameResources::open(folder, overrideFolders(folder, kind, locale, userData));
    if (!resources.ok())
        return Opened::failure(resources.error);
    std::shared_ptr<GameData> game(
        new GameData(std::move(resources.value), kind, std::string(locale), userData));

    const bool enhanced = infoOf(kind).enhanced;
    // A classic game's texts are in the code page of the language; one not decoded here leaves
    // the game without names rather than showing them wrong.
    const auto encoding =
        stringEncoding(enhanced ? GameFamily::Enhanced : GameFamily::Classic, locale);
    if (!encoding.ok()) {
        game->mStringsError = encoding.error;
        return Opened::success(std::move(game));
    }
    game->mEncoding = encoding.value;
    // The Enhanced Editions keep a table for each language; the classic games one beside the key.
    const std::vector<std::string> parts =
        enhanced && isSafeFileName(std::string(locale))
            ? std::vector<std::string>{"lang", std::string(locale), "dialog.tlk"}
            : std::vector<std::string>{"dialog.tlk"};
    if (const auto file = findNoCase(folder, parts)) {
        auto table = TlkFile::load(*file);
        if (table.ok())
            game->mStrings = std::move(table.value);
        else
            game->mStringsError = table.error;
    } else {
        game->mStringsError = "no dialog.tlk";
    }
    return Opened::success(std::move(game));
}

std::string GameData::name() const {
    if (mKind == GameKind::Unknown)
        return "Unknown game";
    return std::string(infoOf(mKind).name);
}

bool GameData::refreshOverride() {
    return mResources.refreshOverride(overrideFolders(folder(), mKind, mLocale, mUserData));
}

std::optional<std::string> GameData::text(std::uint32_t strref) const {
    if (!mStrings || strref == NoString)
        return std::nullopt;
    return mStrings->text(strref, mEncoding);
}

std::optional<ItemSummary> GameData::itemSummary(std::string_view name) {
    auto bytes = mResources.read(name, restype::Itm);
    if (!bytes.ok())
        return std::nullopt;
    return summarizeItem(bytes.value);
}

std::optional<Image> GameData::iconPicture(std::string_view name) {
    auto bytes = mResources.read(name, restype::Bam);
    if (!bytes.ok())
        return std::nullopt;
    auto bam = BamFile::read(std::move(bytes.value));
    if (!bam.ok() || bam.value.frameCount(0) == 0)
        return std::nullopt;
    if (!infoOf(mKind).enhanced)
        bam.value.setPaletteAlpha(PaletteAlpha::Ignored);
    auto image = bam.value.frame(0, 0, mResources.pvrzPages());
    if (!image.ok() || image.value.width == 0 || image.value.height == 0)
        return std::nullopt;
    return std::move(image.value);
}

GameChoice chooseGame(const std::optional<std::filesystem::path>& commandLine,
                      const std::optional<std::filesystem::path>& remembered,
                      const std::vector<FoundGame>& found) {
    if (commandLine)
        return {*commandLine, GameOrigin::CommandLine};
    if (remembered && !remembered->empty() && findKeyFile(*remembered))
        return {*remembered, GameOrigin::Chosen};
    if (!found.empty())
        return {found.front().folder, GameOrigin::Found};
    return {};
}

} // namespace varnholt::game
