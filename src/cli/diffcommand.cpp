// diff: two items field by field, an override item against the game's original, and the steps
// between them that the mod installer's records tell. What differs is decided by the core; this
// file prints it.

#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "jsonwriter.h"
#include "meanings.h"
#include "output.h"

#include "base/gamekind.h"
#include "base/nocasepath.h"
#include "game/gamedetect.h"
#include "game/restype.h"
#include "gameitems/itemhistory.h"
#include "item/fieldvalues.h"
#include "item/itemdiff.h"
#include "item/itemtables.h"
#include "text/nocase.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <system_error>

namespace varnholt::cli {

namespace {

/// The exit codes of diff, as those of the system's own diff: 2 for a command line that is
/// wrong and for an item that cannot be read.
constexpr int ExitSame = 0;
constexpr int ExitDifferent = 1;
constexpr int ExitTrouble = 2;

/// An item that cannot be read: the message is printed and diff ends with ExitTrouble.
struct Unreadable {
    std::string message;
};

using Bytes = std::vector<std::uint8_t>;

std::string_view kindName(item::ChangeKind kind) {
    switch (kind) {
    case item::ChangeKind::Field:
        return "field";
    case item::ChangeKind::Added:
        return "added";
    case item::ChangeKind::Removed:
        return "removed";
    case item::ChangeKind::Moved:
        return "moved";
    case item::ChangeKind::Layout:
        break;
    }
    return "layout";
}

/// A line of the item's own text (Windows-1252) for the terminal.
std::string printed(const std::string& text) { return printableText(itemText(text)); }

void writeChanges(JsonWriter& json, const item::ItemDiff& diff) {
    json.member("identical", diff.identical());
    json.key("changes");
    json.beginArray();
    auto meaning = diff.meanings.begin();
    for (std::size_t k = 0; k < diff.changes.size(); ++k) {
        const item::Change& change = diff.changes[k];
        json.beginObject();
        json.member("kind", kindName(change.kind));
        json.member("address", itemText(change.address()));
        json.member("place", change.place);
        if (!change.field.empty())
            json.member("field", change.field);
        if (change.kind != item::ChangeKind::Added && change.kind != item::ChangeKind::Moved)
            json.member("before", itemText(change.before));
        if (change.kind != item::ChangeKind::Removed && change.kind != item::ChangeKind::Moved)
            json.member("after", itemText(change.after));
        if (!change.placeAfter.empty())
            json.member("placeAfter", change.placeAfter);
        if (change.kind == item::ChangeKind::Moved)
            json.member("to", change.to);
        json.member("line", itemText(item::changeLine(change)));
        // A changed parameter also by its meaning, part by part.
        if (meaning != diff.meanings.end() && meaning->change == k) {
            json.key("meanings");
            json.beginArray();
            for (; meaning != diff.meanings.end() && meaning->change == k; ++meaning) {
                json.beginObject();
                json.member("meaning", meaning->meaning);
                json.member("before", itemText(meaning->before));
                json.member("after", itemText(meaning->after));
                json.member("line", itemText(item::meaningLine(*meaning)));
                json.endObject();
            }
            json.endArray();
        }
        json.endObject();
    }
    json.endArray();
}

void writeNotes(JsonWriter& json, const std::vector<std::string>& notes) {
    json.key("notes");
    json.beginArray();
    for (const std::string& note : notes)
        json.value(itemText(note));
    json.endArray();
}

void printLines(const item::ItemDiff& diff, const std::string& indent) {
    if (diff.identical())
        std::printf("%sidentical\n", indent.c_str());
    auto meaning = diff.meanings.begin();
    for (std::size_t k = 0; k < diff.changes.size(); ++k) {
        std::printf("%s%s\n", indent.c_str(), printed(item::changeLine(diff.changes[k])).c_str());
        for (; meaning != diff.meanings.end() && meaning->change == k; ++meaning)
            std::printf("%s%s\n", indent.c_str(), printed(item::meaningLine(*meaning)).c_str());
    }
}

void printNotes(const std::vector<std::string>& notes) {
    for (const std::string& note : notes)
        std::printf("note: %s\n", printed(note).c_str());
}

/// Whether an operand may name an item of the game: NAME.ITM with no folder in it.
bool looksLikeItemName(const std::string& operand) {
    if (operand.find_first_of("/\\") != std::string::npos)
        return false;
    const std::size_t dot = operand.rfind('.');
    return dot != std::string::npos && dot > 0 && dot <= 8 &&
           text::sameNoCase(std::string_view(operand).substr(dot + 1), "itm");
}

/// The game of the command line, opened once when first needed.
class LazyGame {
public:
    explicit LazyGame(const CommandLine& line) : mLine(line) {}

    OpenedGame& get() {
        if (!mGame) {
            auto opened = openGame(mLine);
            if (!opened.ok())
                throw Unreadable{printableText(opened.error)};
            mGame = std::move(opened.value);
        }
        return *mGame;
    }

    game::GameKind kind() {
        if (!mLine.value("--game"))
            return mGame ? game::detectGameKind(mGame->folder) : game::GameKind::Unknown;
        return game::detectGameKind(get().folder);
    }

private:
    const CommandLine& mLine;
    std::optional<OpenedGame> mGame;
};

/// Refuses bytes that hold no item of any layout: compared field by field they would only show
/// that every field lies past the end or holds something else.
Bytes anItem(Bytes bytes, const std::string& operand) {
    const auto first = std::span(bytes).first(std::min<std::size_t>(8, bytes.size()));
    if (item::formatOfSignature(first) == ItemFormat::NotItem)
        throw Unreadable{operand + " is not an item file: it starts with \"" +
                         printableText(itemText(std::string(first.begin(), first.end()))) +
                         "\", not ITM V1, ITM V1.1 or ITM V2.0"};
    return bytes;
}

/// An operand's bytes: the file it names, or, where no such file exists, the game's item of that
/// name (override first).
Bytes load(const std::string& operand, LazyGame& game, bool gameGiven) {
    const auto path = pathOf(operand);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || !looksLikeItemName(operand)) {
        auto bytes = item::readWholeFile(path);
        if (!bytes.ok())
            throw Unreadable{operand + ": " + bytes.error};
        return anItem(std::move(bytes.value), operand);
    }
    // A name that is no file is looked up in the game; without a game named, a mistyped file
    // name is what it most likely is.
    OpenedGame* opened = nullptr;
    try {
        opened = &game.get();
    } catch (const Unreadable&) {
        if (gameGiven)
            throw;
        throw Unreadable{operand + ": no such file"};
    }
    auto bytes = opened->resources.read(operand);
    if (!bytes.ok())
        throw Unreadable{printableText(bytes.error)};
    return anItem(std::move(bytes.value), operand);
}

/// The item's resource name from an operand: "SW1H01" of "SW1H01.ITM", "sw1h01" or
/// "override/SW1H01.itm".
std::string resourceNameOf(const std::string& operand) {
    std::string name = game::utf8Name(pathOf(operand));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && text::sameNoCase(name.substr(dot + 1), "itm"))
        name.resize(dot);
    if (name.empty() || name.size() > 8)
        throw UsageError("\"" + operand + "\" names no item of the game (NAME.ITM)");
    return name;
}

int twoItems(const CommandLine& line, bool json) {
    const auto& operands = line.operands();
    LazyGame game(line);
    const bool gameGiven = line.value("--game").has_value();
    const Bytes before = load(operands[0], game, gameGiven);
    const Bytes after = load(operands[1], game, gameGiven);
    const item::ItemDiff diff = item::diffItems(before, after, game.kind(), chosenKind(line));
    const auto notes = item::irregularityNotes(diff, operands[0], operands[1]);
    if (json) {
        JsonWriter out;
        out.beginObject();
        out.member("before", operands[0]);
        out.member("after", operands[1]);
        writeChanges(out, diff);
        writeNotes(out, notes);
        out.endObject();
        std::printf("%s\n", out.text().c_str());
    } else {
        printLines(diff, "");
        printNotes(notes);
    }
    return diff.identical() ? ExitSame : ExitDifferent;
}

int againstOriginal(const CommandLine& line, bool json, bool history) {
    LazyGame game(line);
    const std::string name = resourceNameOf(line.operands().front());
    OpenedGame& opened = game.get();
    const auto compared =
        item::compareWithOriginal(opened.resources, name, game::detectGameKind(opened.folder));
    if (!compared.ok())
        throw Unreadable{printableText(compared.error)};
    const item::OriginalComparison& c = compared.value;
    const item::ItemHistory& h = c.history;
    std::vector<std::string> notes =
        item::irregularityNotes(c.diff, "the original", "the override file");
    if (history)
        notes.insert(notes.begin(), h.notes.begin(), h.notes.end());
    bool differ = !c.diff.identical();

    if (json) {
        JsonWriter out;
        out.beginObject();
        out.member("item", c.fileName);
        out.member("archive", itemText(c.archive));
        out.member("override", textOf(c.overrideFile));
        if (!history) {
            writeChanges(out, c.diff);
        } else {
            out.member("log", h.logFound);
            out.key("steps");
            out.beginArray();
            for (const item::HistoryStep& step : h.steps) {
                out.beginObject();
                out.member("label", itemText(step.label));
                out.key("components");
                out.beginArray();
                for (const game::InstalledComponent& component : step.components) {
                    out.beginObject();
                    out.member("script", itemText(component.script));
                    out.member("language", component.language);
                    out.member("number", component.number);
                    out.member("name", itemText(component.name));
                    out.endObject();
                }
                out.endArray();
                out.member("from", itemText(h.versions[step.from].label));
                out.member("to", itemText(h.versions[step.to].label));
                writeChanges(out, step.diff);
                out.endObject();
            }
            out.endArray();
        }
        writeNotes(out, notes);
        out.endObject();
        std::printf("%s\n", out.text().c_str());
        return differ ? ExitDifferent : ExitSame;
    }

    if (!history) {
        printLines(c.diff, "");
    } else if (h.steps.empty()) {
        std::printf("identical\n");
    } else {
        for (std::size_t k = 0; k < h.steps.size(); ++k) {
            const item::HistoryStep& step = h.steps[k];
            std::printf("step %s of %s: %s (%s -> %s)\n", std::to_string(k + 1).c_str(),
                        std::to_string(h.steps.size()).c_str(), printed(step.label).c_str(),
                        printed(h.versions[step.from].label).c_str(),
                        printed(h.versions[step.to].label).c_str());
            printLines(step.diff, "  ");
        }
    }
    printNotes(notes);
    return differ ? ExitDifferent : ExitSame;
}

} // namespace

int runDiff(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--game", "--lang", "--as"},
                                                {"--json", "--original", "--history"});
    const bool original = line.has("--original");
    const bool history = line.has("--history");
    const std::size_t operands = line.operands().size();
    if (original && history)
        throw UsageError("--original and --history are one comparison each: give one of them");
    if ((original || history) && operands != 1)
        throw UsageError(std::string(original ? "--original" : "--history") +
                         " takes one item (NAME.ITM)");
    if (!original && !history && operands != 2)
        throw UsageError(operands < 2 ? "give two items to compare" : "diff compares two items");
    try {
        const int exitCode = original || history
                                 ? againstOriginal(line, line.has("--json"), history)
                                 : twoItems(line, line.has("--json"));
        // The answer is the exit code: output that did not reach its reader makes it trouble,
        // never a difference.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            printError("writing to standard output failed");
            std::clearerr(stdout);
            return ExitTrouble;
        }
        return exitCode;
    } catch (const Unreadable& e) {
        printError(e.message);
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& e) {
        printError(std::string("unexpected failure: ") + e.what());
    }
    return ExitTrouble;
}

} // namespace varnholt::cli
