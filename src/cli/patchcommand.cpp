// patch: an item's changes as a patch in the mod installer's language, printed or written as a
// whole mod folder. The patch is made by the core; this file finds the two items and writes
// what the core made.

#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "output.h"

#include "base/nocasepath.h"
#include "game/gamedata.h"
#include "game/overridefolders.h"
#include "game/restype.h"
#include "gameitems/gamenames.h"
#include "gameitems/itemhistory.h"
#include "item/fieldvalues.h"
#include "item/itempatch.h"
#include "item/newfile.h"
#include "text/nocase.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <system_error>

namespace varnholt::cli {

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A step that cannot be done: the message is printed and patch ends with ExitFailure.
struct Failed {
    std::string message;
};

/// The item's name as the game names it ("SW1H01.ITM") from an operand: "sw1h01.itm",
/// "override/SW1H01.itm" or "SW1H01".
std::string itemFileName(const std::string& operand) {
    std::string name = game::utf8Name(pathOf(operand));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && text::sameNoCase(name.substr(dot + 1), "itm"))
        name.resize(dot);
    if (name.empty() || name.size() > 8)
        throw UsageError("\"" + operand + "\" names no item of the game (NAME.ITM)");
    std::ranges::transform(name, name.begin(), text::upperAscii);
    return name + ".ITM";
}

/// An operand's bytes: the file it names or, where no such file exists and a game is open, the
/// game's item of that name.
Bytes load(const std::string& operand, game::GameData* game) {
    const auto path = pathOf(operand);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || !game) {
        auto bytes = item::readWholeFile(path);
        if (!bytes.ok())
            throw Failed{operand + ": " + bytes.error};
        return std::move(bytes.value);
    }
    auto bytes = game->resources().read(operand);
    if (!bytes.ok())
        throw Failed{printableText(bytes.error)};
    return std::move(bytes.value);
}

/// A mod's name must be one folder's name the installer reads back in its log.
void checkModName(const std::string& name) {
    if (name.empty())
        throw UsageError("--tp2 takes the mod's name");
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '#'))
            throw UsageError("--tp2 " + name +
                             ": a mod's name is letters, digits, _, - and # only");
}

/// Writes MODNAME/setup-MODNAME.tp2 beside the current folder (or under the folder the option
/// names before the mod's name); a folder of that name already there is left alone.
void writeMod(const std::string& option, const std::string& author, const std::string& patch) {
    const std::filesystem::path folder = pathOf(option);
    const std::string name = game::utf8Name(folder.filename());
    checkModName(name);
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) || ec)
        throw Failed{textOf(folder) + " exists already: no mod is written over it"};
    if (!std::filesystem::create_directory(folder, ec) || ec)
        throw Failed{textOf(folder) + ": the folder cannot be made (" + ec.message() + ")"};
    const std::string text = item::tp2Text(name, author, patch);
    const std::filesystem::path script = folder / pathOf("setup-" + name + ".tp2");
    if (const auto written = writeNewFile(
            script, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        !written.ok()) {
        std::filesystem::remove(folder, ec);
        throw Failed{textOf(script) + ": " + written.error};
    }
    std::printf("wrote %s\n", printablePath(script).c_str());
}

/// The patch line by line, each safe for a terminal.
void printLines(const std::string& text) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos)
            to = text.size();
        std::printf("%s\n", printableText(std::string_view(text).substr(from, to - from)).c_str());
        from = to + 1;
    }
}

} // namespace

int runPatch(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(
        arguments, {"--game", "--lang", "--tp2", "--author", "--item"}, {"--original"});
    const bool original = line.has("--original");
    const auto& operands = line.operands();
    if (original && operands.size() != 1)
        throw UsageError("--original takes one item (NAME.ITM)");
    if (original && line.value("--item"))
        throw UsageError("--original patches the item it names: --item is for two files");
    if (!original && operands.size() != 2)
        throw UsageError("give the base item and the edited one");
    if (const auto mod = line.value("--tp2"))
        checkModName(game::utf8Name(pathOf(*mod).filename()));
    try {
        std::shared_ptr<game::GameData> game;
        if (original || line.value("--game")) {
            const auto folder = gameFolder(line);
            if (!folder.ok())
                throw Failed{printableText(folder.error)};
            auto opened =
                game::GameData::open(folder.value, localeOf(line), game::systemUserDataFolder());
            if (!opened.ok())
                throw Failed{textOf(folder.value) + ": " + printableText(opened.error)};
            game = opened.value;
        }
        Bytes base;
        Bytes edited;
        std::string fileName;
        if (original) {
            fileName = itemFileName(operands[0]);
            const std::string name = fileName.substr(0, fileName.size() - 4);
            const auto compared = item::compareWithOriginal(game->resources(), name, game->kind());
            if (!compared.ok())
                throw Failed{printableText(compared.error)};
            base = compared.value.original;
            edited = compared.value.current;
        } else {
            // The item the patch copies: named by --item, else as the edited file is named.
            fileName = itemFileName(line.value("--item").value_or(operands[1]));
            base = load(operands[0], game.get());
            edited = load(operands[1], game.get());
        }
        std::unique_ptr<gameitems::GameNames> names;
        if (game)
            names = std::make_unique<gameitems::GameNames>(*game);
        item::PatchOptions options;
        options.kind = game ? game->kind() : game::GameKind::Unknown;
        options.names = names.get();
        const auto patch = item::makePatch(base, edited, options);
        if (!patch.ok())
            throw Failed{patch.error};
        for (const std::string& note : patch.value.notes)
            std::fprintf(stderr, "note: %s\n", printableText(itemText(note)).c_str());
        const std::string text = item::patchText(fileName, patch.value);
        if (const auto mod = line.value("--tp2"))
            writeMod(*mod, line.value("--author").value_or("anonymous"), text);
        else
            printLines(text);
        // Output that did not reach its reader is reported by the program's own end, as for
        // every command whose answer is success or failure.
        return ExitSuccess;
    } catch (const Failed& e) {
        printError(e.message);
    }
    return ExitFailure;
}

} // namespace varnholt::cli
