// The commands on the game's data: the games installed, the resources of a game, and the
// bytes of one resource.

#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "item/newfile.h"
#include "output.h"

#include "base/gamekind.h"
#include "base/nocasepath.h"
#include "game/gamedata.h"
#include "game/gamedetect.h"
#include "game/gamefinder.h"
#include "game/overridefolders.h"
#include "game/resourcename.h"
#include "game/restype.h"

#include <cstdio>

namespace varnholt::cli {

std::string localeOf(const CommandLine& line) {
    const std::string locale = line.value("--lang").value_or("en_US");
    if (!game::isSafeFileName(locale))
        throw UsageError("\"" + locale + "\" is not a language folder's name (such as en_US)");
    return locale;
}

game::Outcome<std::filesystem::path> gameFolder(const CommandLine& line) {
    using Folder = game::Outcome<std::filesystem::path>;
    if (const auto given = line.value("--game"))
        return Folder::success(pathOf(*given));
    const auto games = game::findGames(game::systemSearchPlaces());
    if (games.empty())
        return Folder::failure("no game found on this system; name one with --game DIR");
    return Folder::success(games.front().folder);
}

game::Outcome<std::shared_ptr<game::GameData>> openGameData(const CommandLine& line) {
    const auto folder = line.value("--game");
    if (!folder)
        return game::Outcome<std::shared_ptr<game::GameData>>::success(nullptr);
    return game::GameData::open(pathOf(*folder), localeOf(line), game::systemUserDataFolder());
}

game::Outcome<OpenedGame> openGame(const CommandLine& line) {
    using Opened = game::Outcome<OpenedGame>;
    const std::string locale = localeOf(line);
    const auto found = gameFolder(line);
    if (!found.ok())
        return Opened::failure(found.error);
    const std::filesystem::path& folder = found.value;
    const game::GameKind kind = game::detectGameKind(folder);
    auto resources = game::GameResources::open(
        folder, game::overrideFolders(folder, kind, locale, game::systemUserDataFolder()));
    if (!resources.ok())
        return Opened::failure(textOf(folder) + ": " + resources.error);
    OpenedGame opened;
    opened.folder = folder;
    opened.enhanced = game::infoOf(kind).enhanced;
    opened.resources = std::move(resources.value);
    return Opened::success(std::move(opened));
}

int runGames(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {});
    if (!line.operands().empty())
        throw UsageError("games takes no operands");
    const auto games = game::findGames(game::systemSearchPlaces());
    if (games.empty()) {
        printError("no game found on this system");
        return ExitFailure;
    }
    for (const game::FoundGame& found : games) {
        const game::GameKindInfo& info = game::infoOf(found.kind);
        std::printf("%s\t%s\t%s\t%s\n", std::string(info.id).c_str(),
                    std::string(info.name).c_str(), found.source.c_str(),
                    printablePath(found.folder).c_str());
    }
    return ExitSuccess;
}

int runList(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--game", "--type", "--lang"});
    if (!line.operands().empty())
        throw UsageError("list takes no operands");
    const std::string typeName = line.value("--type").value_or("ITM");
    const auto type = game::typeOfExtension(typeName);
    if (!type)
        throw UsageError("unknown resource type \"" + typeName + "\"");
    auto game = openGame(line);
    if (!game.ok()) {
        printError(game.error);
        return ExitFailure;
    }
    const std::string extension(game::extensionOf(*type));
    for (const game::GameResource& r : game.value.resources.list(*type)) {
        const std::string where = r.inOverride() ? "override\t" + printablePath(r.overrideFile)
                                                 : "biff\t" + printableFileName(r.archive);
        std::printf("%s.%s\t%s%s\n", printableName(r.name).c_str(), extension.c_str(),
                    where.c_str(), r.safeName ? "" : "\tunsafe name");
    }
    return ExitSuccess;
}

int runExtract(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--game", "-o", "--lang"});
    if (line.operands().size() != 1)
        throw UsageError(line.operands().empty() ? "no resource named"
                                                 : "extract takes one resource at a time");
    const auto output = line.value("-o");
    if (!output)
        throw UsageError("no output file given (-o FILE)");
    const std::string& name = line.operands().front();
    auto game = openGame(line);
    if (!game.ok()) {
        printError(game.error);
        return ExitFailure;
    }
    // The resource name is only looked up, never used as a path: the file written is the one
    // the user names.
    const auto bytes = game.value.resources.read(name);
    if (!bytes.ok()) {
        printError(printableText(bytes.error));
        return ExitFailure;
    }
    if (const auto written = writeNewFile(pathOf(*output), bytes.value); !written.ok()) {
        printError(*output + ": " + written.error);
        return ExitFailure;
    }
    return ExitSuccess;
}

} // namespace varnholt::cli
