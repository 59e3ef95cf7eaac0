// The string command: the text of a string number in the game's string table. Kept apart from
// the game finding, whose headers name the encodings of a game kind in their own way.

#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "output.h"

#include "base/nocasepath.h"
#include "game/tlkfile.h"
#include "text/textencoding.h"

#include <array>
#include <cstdio>

namespace varnholt::cli {

namespace {

struct EncodingName {
    std::string_view name;
    game::TextEncoding encoding;
};

constexpr std::array<EncodingName, 4> Encodings{{
    {"utf-8", game::TextEncoding::Utf8},
    {"windows-1250", game::TextEncoding::Windows1250},
    {"windows-1251", game::TextEncoding::Windows1251},
    {"windows-1252", game::TextEncoding::Windows1252},
}};

game::TextEncoding encodingNamed(const std::string& name) {
    for (const EncodingName& e : Encodings)
        if (e.name == name)
            return e.encoding;
    throw UsageError("unknown encoding \"" + name +
                     "\"; the encodings are utf-8, windows-1250, windows-1251, windows-1252");
}

} // namespace

int runString(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--game", "--lang", "--encoding"});
    if (line.operands().size() != 1)
        throw UsageError(line.operands().empty() ? "no string number given"
                                                 : "string takes one string number");
    const auto strref = wholeNumber(line.operands().front(), 0, 0xFFFFFFFFll);
    if (!strref)
        throw UsageError("\"" + line.operands().front() +
                         "\" is not a string number (0 to 4294967295)");
    const auto chosen = line.value("--encoding");
    if (chosen)
        encodingNamed(*chosen); // an unknown name is a usage error before anything is read
    const std::string locale = localeOf(line);

    auto game = openGame(line);
    if (!game.ok()) {
        printError(game.error);
        return ExitFailure;
    }
    const OpenedGame& opened = game.value;
    // A classic game's table is in the code page of its language; the language cannot be told
    // from the table, so Windows-1252 (the Western languages) unless one is given. A language
    // whose code page is not decoded is refused rather than printed wrong.
    game::TextEncoding encoding = game::TextEncoding::Utf8;
    if (chosen) {
        encoding = encodingNamed(*chosen);
    } else {
        const auto byGame = game::stringEncoding(opened.enhanced ? game::GameFamily::Enhanced
                                                                 : game::GameFamily::Classic,
                                                 line.has("--lang") ? locale : "");
        if (!byGame.ok()) {
            printError(byGame.error);
            return ExitFailure;
        }
        encoding = byGame.value;
    }
    // The Enhanced Editions keep a table for each language; the classic games one beside the key.
    const std::vector<std::string> parts =
        opened.enhanced ? std::vector<std::string>{"lang", locale, "dialog.tlk"}
                        : std::vector<std::string>{"dialog.tlk"};
    const auto file = game::findNoCase(opened.folder, parts);
    if (!file) {
        printError(
            textOf(opened.folder) + ": no " +
            (opened.enhanced ? "lang/" + locale + "/dialog.tlk" : std::string("dialog.tlk")));
        return ExitFailure;
    }
    const auto table = game::TlkFile::load(*file);
    if (!table.ok()) {
        printError(textOf(*file) + ": " + table.error);
        return ExitFailure;
    }
    const auto number = static_cast<std::uint32_t>(*strref);
    const auto text = table.value.text(number, encoding);
    if (!text) {
        printError(number < table.value.count()
                       ? "string " + std::to_string(number) + ": its text lies outside " +
                             textOf(*file)
                       : "string " + std::to_string(number) + " is not in " + textOf(*file) +
                             " (it holds " + std::to_string(table.value.count()) + " strings)");
        return ExitFailure;
    }
    std::fwrite(text->data(), 1, text->size(), stdout);
    std::fputc('\n', stdout);
    return ExitSuccess;
}

} // namespace varnholt::cli
