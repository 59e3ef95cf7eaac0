// The find command: the game's items that match a query over their fields.

#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "output.h"

#include "game/gamedata.h"
#include "game/overridefolders.h"
#include "gameitems/itemindex.h"
#include "item/itemquery.h"

#include <cstdio>

namespace varnholt::cli {

int runFind(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--game", "--lang"});
    if (line.operands().empty())
        throw UsageError("no query given");
    // A query of several words may come as several arguments: they are one query.
    std::string text;
    for (const std::string& part : line.operands())
        text += (text.empty() ? "" : " ") + part;
    // Read once before the game is opened, so that a refused query is a wrong command line.
    if (const auto refused = item::ItemQuery::parse(text); !refused.ok())
        throw UsageError(refused.error);
    const std::string locale = localeOf(line);

    const auto folder = gameFolder(line);
    if (!folder.ok()) {
        printError(folder.error);
        return ExitFailure;
    }
    auto opened = game::GameData::open(folder.value, locale, game::systemUserDataFolder());
    if (!opened.ok()) {
        printError(textOf(folder.value) + ": " + printableText(opened.error));
        return ExitFailure;
    }
    game::GameData& game = *opened.value;
    // Effects' parameters are read as their codes mean them in this game.
    const auto query = item::ItemQuery::parse(text, game.kind());
    const game::ItemIndex index = game::ItemIndex::build(game);
    for (const game::IndexedItem& item : index.items())
        if (!item.error.empty())
            printError(printableText(item.error));
    const auto found = index.matching(query.value, game);
    for (const std::size_t i : found) {
        const game::IndexedItem& item = index.items()[i];
        std::printf("%s.ITM\t%s\t%s\n", printableName(item.resource.name).c_str(),
                    printableText(item.name).c_str(), printableFileName(item.where).c_str());
    }
    return found.empty() ? ExitFailure : ExitSuccess;
}

} // namespace varnholt::cli
