// Batches on the command line: an editing command with --where QUERY edits every item of the
// game the query keeps, through the core's batch (planned whole, one backup set, undone on a
// failure); restore-batch puts a batch's files back, batches lists them.

#include "batchcommand.h"
#include "commands.h"
#include "gamecontext.h"
#include "output.h"

#include "game/gamedata.h"
#include "game/overridefolders.h"
#include "gameitems/gamenames.h"
#include "gameitems/itemindex.h"
#include "item/itempatch.h"
#include "item/itemquery.h"
#include "item/rewrite.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace varnholt::cli {

namespace {

/// The folder backups are kept in: --backup-dir DIR, else the user's data folder (empty when
/// none is known).
std::filesystem::path backupRootOf(const CommandLine& line) {
    if (const auto dir = line.value("--backup-dir")) {
        if (dir->empty())
            throw UsageError("--backup-dir needs a folder");
        return pathOf(*dir);
    }
    return item::defaultBackupRoot();
}

/// An argument as a shell takes it back: as it is when it holds only letters, digits and
/// -_=.,/:[]+, else in single quotes.
std::string quoted(const std::string& argument) {
    const bool plain =
        !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) ||
                   std::string_view("-_=.,/:[]+").find(c) != std::string_view::npos;
        });
    if (plain)
        return argument;
    std::string text = "'";
    for (const char c : argument)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

std::string itemFileName(const game::BatchItem& item) { return printableName(item.name) + ".ITM"; }

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

/// Prints each change of each item that changes, "NAME.ITM: CHANGE"; an item copied into
/// override first says so on a line of its own.
void printChanges(const game::BatchPlan& plan, game::GameKind kind, bool planned) {
    for (const game::BatchItem& item : plan.items) {
        if (item.refused() || item.unchanged())
            continue;
        if (item.fromArchive)
            std::printf("%s: %s from %s into override\n", itemFileName(item).c_str(),
                        planned ? "would be copied" : "copied",
                        printableFileName(item.where).c_str());
        for (const std::string& line : game::batchChanges(item, kind))
            std::printf("%s: %s\n", itemFileName(item).c_str(), printableText(line).c_str());
    }
}

int printPatch(const game::BatchPlan& plan, game::GameData& game) {
    const gameitems::GameNames names(game);
    item::PatchOptions options;
    options.kind = game.kind();
    options.names = &names;
    int exitCode = ExitSuccess;
    std::string text;
    for (const game::BatchItem& item : plan.items) {
        if (item.refused() || item.unchanged())
            continue;
        const auto patch = item::makePatch(item.before, item.after, options);
        if (!patch.ok()) {
            printError(itemFileName(item) + ": " + patch.error);
            exitCode = ExitFailure;
            continue;
        }
        for (const std::string& note : patch.value.notes)
            printError(itemFileName(item) + ": " + note);
        text += (text.empty() ? "" : "\n") + item::patchText(item.name + ".ITM", patch.value);
    }
    std::fputs(text.c_str(), stdout);
    return exitCode;
}

} // namespace

bool isBatch(const CommandLine& line) {
    if (line.value("--where"))
        return true;
    for (const char* option : {"--game", "--lang", "--patch"})
        if (line.has(option))
            throw UsageError(std::string(option) + " goes with --where QUERY");
    return false;
}

int runBatch(const CommandLine& line, game::BatchEdit edit, std::string_view command,
             std::span<const std::string> arguments) {
    const auto query = item::ItemQuery::parse(*line.value("--where"));
    if (!query.ok())
        throw UsageError("--where: " + query.error);
    const bool dryRun = line.has("--dry-run");
    const bool patch = line.has("--patch");
    if (dryRun && patch)
        throw UsageError("--dry-run and --patch exclude each other: --patch writes no item");
    if (line.has("--no-backup"))
        throw UsageError("a batch always keeps its backups: --no-backup goes with one FILE");
    edit.dropUnowned = line.has("--drop-unowned");
    const std::filesystem::path backupRoot = backupRootOf(line);

    const auto folder = gameFolder(line);
    if (!folder.ok()) {
        printError(folder.error);
        return ExitFailure;
    }
    auto opened = game::GameData::open(folder.value, localeOf(line), game::systemUserDataFolder());
    if (!opened.ok()) {
        printError(textOf(folder.value) + ": " + printableText(opened.error));
        return ExitFailure;
    }
    game::GameData& game = *opened.value;
    const game::ItemIndex index = game::ItemIndex::build(game);
    for (const game::IndexedItem& item : index.items())
        if (!item.error.empty())
            printError(printableText(item.error));
    const auto found = index.matching(query.value, game);
    if (found.empty()) {
        printError("no item of the game matches the query; nothing was written");
        return ExitFailure;
    }
    const game::BatchPlan plan =
        game::planBatch(game, game::itemNames(index, found), std::move(edit));
    if (const std::size_t refused = plan.refusedCount(); refused > 0) {
        for (const game::BatchItem& item : plan.items)
            if (item.refused())
                printError(itemFileName(item) + ": " + printableText(item.refusal));
        printError(counted(refused, "item refuses", "items refuse") + " the edit (of " +
                   std::to_string(plan.items.size()) +
                   " that match); nothing was written (a narrower query leaves them out)");
        return ExitFailure;
    }
    if (patch)
        return printPatch(plan, game);

    const std::size_t changing = plan.changingCount();
    const std::size_t unchanged = plan.items.size() - changing;
    const std::string unchangedNote =
        unchanged == 0 ? std::string()
                       : ", " + counted(unchanged, "item is", "items are") +
                             " as the edit would leave " + (unchanged == 1 ? "it" : "them");
    if (dryRun) {
        printChanges(plan, game.kind(), true);
        std::printf("%s would change%s; nothing was written\n",
                    counted(changing, "item", "items").c_str(), unchangedNote.c_str());
        return ExitSuccess;
    }
    if (changing == 0) {
        std::printf("no item changes%s; nothing was written\n", unchangedNote.c_str());
        return ExitSuccess;
    }
    if (backupRoot.empty()) {
        printError("no folder for backups is known (the user's data folder is not set); nothing "
                   "was written (--backup-dir DIR)");
        return ExitFailure;
    }
    std::string described = "varnholt-cli " + std::string(command);
    for (const std::string& argument : arguments)
        described += " " + quoted(argument);
    const game::BatchResult result = game::applyBatch(game, plan, backupRoot, described);
    if (!result.ok()) {
        printError(printableText(result.error));
        return ExitFailure;
    }
    printChanges(plan, game.kind(), false);
    const game::BatchDone& done = result.value;
    const std::string copied =
        done.copied == 0 ? std::string()
                         : " (" + std::to_string(done.copied) + " copied into override first)";
    std::printf("batch %s: %s written%s%s; backups: %s; varnholt-cli restore-batch %s puts them "
                "back\n",
                done.id.c_str(), counted(done.written, "item", "items").c_str(), copied.c_str(),
                unchangedNote.c_str(), printablePath(done.folder).c_str(), done.id.c_str());
    return ExitSuccess;
}

int runRestoreBatch(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--backup-dir"});
    if (line.operands().empty())
        throw UsageError("no batch id given (varnholt-cli batches lists them)");
    if (line.operands().size() > 1)
        throw UsageError("unexpected \"" + line.operands()[1] + "\"");
    const std::filesystem::path root = backupRootOf(line);
    if (root.empty()) {
        printError("no folder for backups is known (the user's data folder is not set): "
                   "--backup-dir DIR names it");
        return ExitFailure;
    }
    const std::string& id = line.operands().front();
    const auto restored = game::restoreBatch(root, id);
    if (!restored.ok()) {
        printError("batch " + printableName(id) + ": " + printableText(restored.error));
        return ExitFailure;
    }
    const std::string already =
        restored.value.already == 0
            ? std::string()
            : " (" + counted(restored.value.already, "file was", "files were") +
                  " as it was already)";
    std::printf("batch %s: %s put back%s\n", printableName(id).c_str(),
                counted(restored.value.restored, "file", "files").c_str(), already.c_str());
    return ExitSuccess;
}

int runBatches(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--backup-dir"});
    if (!line.operands().empty())
        throw UsageError("unexpected \"" + line.operands().front() + "\"");
    const std::filesystem::path root = backupRootOf(line);
    if (root.empty()) {
        printError("no folder for backups is known (the user's data folder is not set): "
                   "--backup-dir DIR names it");
        return ExitFailure;
    }
    for (const game::BatchRecord& record : game::listBatches(root))
        std::printf("%s\t%s\t%s\t%s\t%s\n", printableName(record.id).c_str(), record.when.c_str(),
                    counted(record.files.size(), "file", "files").c_str(),
                    record.restored ? "put back" : "kept", printableText(record.command).c_str());
    return ExitSuccess;
}

} // namespace varnholt::cli
