// The structural edits on the command line: adding, deleting, copying and moving effects and
// abilities. Each reads the item's shape, changes it with the core's edits and writes the file
// anew with the core's whole-file save (a backup first, the new bytes read back and checked
// before they take the item's name). Nothing is written on any refusal; here only the command
// line is read and the outcome printed.

#include "batchcommand.h"
#include "commandline.h"
#include "commands.h"
#include "output.h"

#include "item/fieldvalues.h"
#include "item/itemshape.h"
#include "item/rewrite.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <optional>

namespace varnholt::cli {

namespace {

/// The options every structural edit takes.
struct WriteOptions {
    bool dryRun = false;
    bool dropUnowned = false;
    bool noBackup = false;
    std::optional<std::filesystem::path> backupDir;
};

WriteOptions writeOptionsOf(const CommandLine& line) {
    WriteOptions options;
    options.dryRun = line.has("--dry-run");
    options.dropUnowned = line.has("--drop-unowned");
    options.noBackup = line.has("--no-backup");
    if (const auto dir = line.value("--backup-dir")) {
        if (options.noBackup)
            throw UsageError("--no-backup and --backup-dir exclude each other");
        if (dir->empty())
            throw UsageError("--backup-dir needs a folder");
        options.backupDir = pathOf(*dir);
    }
    return options;
}

/// A position from the command line: a whole number from 1. Whether the item has it is the
/// core's to say.
int positionOf(const std::string& text, std::string_view what) {
    const auto value = wholeNumber(text, 1, INT_MAX);
    if (!value)
        throw UsageError(std::string(what) + " \"" + text +
                         "\" is not a position (a number from 1)");
    return static_cast<int>(*value);
}

std::optional<int> positionOption(const CommandLine& line, std::string_view option) {
    if (const auto text = line.value(option))
        return positionOf(*text, option);
    return std::nullopt;
}

/// The owner named by --ability N or --equipped, exactly one of them.
item::EffectOwner ownerOf(const CommandLine& line, std::string_view ability,
                          std::string_view equipped) {
    const auto n = positionOption(line, ability);
    if (n && line.has(equipped))
        throw UsageError(std::string(ability) + " and " + std::string(equipped) +
                         " exclude each other");
    if (!n && !line.has(equipped))
        throw UsageError("name the effects' owner: " + std::string(ability) + " N or " +
                         std::string(equipped));
    return n ? item::EffectOwner::ofAbility(*n) : item::EffectOwner::equippedEffects();
}

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string effectsCount(const item::ItemShape& shape, item::EffectOwner owner) {
    return counted(static_cast<std::size_t>(std::max(0, item::effectCount(shape, owner))), "effect",
                   "effects");
}

std::string abilitiesCount(const item::ItemShape& shape) {
    return counted(shape.abilities.size(), "ability", "abilities");
}

/// Joins texts with ", ".
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : ", ") + t;
    return out;
}

/// What an edit did, for the line printed ("added effect 2 to ability[1] (2 effects in all)"),
/// and the same as planned for --dry-run ("add effect 2 ...").
struct Change {
    std::string done;
    std::string planned;
};

Change change(std::string_view done, std::string_view planned, const std::string& rest) {
    return {std::string(done) + " " + rest, std::string(planned) + " " + rest};
}

/// An item read for an edit: its bytes as loaded, which the save compares with the file before
/// replacing it, and its shape.
struct LoadedItem {
    std::vector<std::uint8_t> bytes;
    item::ItemShape shape;
};

/// Reads an item's shape; prints why it cannot be read and gives nothing on failure.
std::optional<LoadedItem> loadItem(const std::string& file) {
    auto bytes = item::readWholeFile(pathOf(file));
    if (!bytes.ok()) {
        printError(file + ": " + bytes.error);
        return std::nullopt;
    }
    auto shape = item::readShape(bytes.value);
    if (!shape.ok()) {
        printError(file + ": " + shape.error);
        return std::nullopt;
    }
    return LoadedItem{std::move(bytes.value), std::move(shape.value)};
}

/// A change of a shape: gives the core's refusal, or fills in what it did.
using ShapeEdit = std::function<std::string(item::ItemShape& shape, Change& change)>;

/// Reads the item, makes the edit and writes the new shape, or says why not. The exit code.
int editOneItem(const std::string& file, const WriteOptions& options, const ShapeEdit& edit);
const std::string& itemFile(const CommandLine& line);

/// The edit of one file, or of the game's items that --where keeps: each then made as on its
/// own, without the line it prints. `command` is the command's name, `arguments` its own.
int editItem(const CommandLine& line, std::string_view command,
             std::span<const std::string> arguments, const ShapeEdit& edit) {
    if (!isBatch(line))
        return editOneItem(itemFile(line), writeOptionsOf(line), edit);
    game::BatchEdit batch;
    batch.description = std::string(command);
    batch.shape = [edit](item::ItemShape& shape) {
        Change unused;
        return edit(shape, unused);
    };
    return runBatch(line, std::move(batch), command, arguments);
}

int editOneItem(const std::string& file, const WriteOptions& options, const ShapeEdit& edit) {
    const auto loaded = loadItem(file);
    if (!loaded)
        return ExitFailure;
    const item::ItemShape& read = loaded->shape;
    // The standard layout has no place for bytes that no structure owns: they are left out only
    // when asked for, never without a word.
    if (!read.dropped.empty() && !options.dropUnowned) {
        printError(file + ": bytes that no structure owns would be left out: " +
                   joined(read.dropped) + "; nothing was written (--drop-unowned leaves them out)");
        return ExitFailure;
    }
    item::ItemShape shape = read;
    Change what;
    if (const std::string refusal = edit(shape, what); !refusal.empty()) {
        printError(file + ": " + refusal);
        return ExitFailure;
    }

    item::BackupPlace place;
    if (options.backupDir)
        place.root = *options.backupDir;
    else if (!options.noBackup)
        place.root = item::defaultBackupRoot();
    if (!options.noBackup && place.root.empty()) {
        printError(file + ": no folder for backups is known (the user's data folder is not set); "
                          "nothing was written (--backup-dir DIR or --no-backup)");
        return ExitFailure;
    }
    const std::string droppedNote = read.dropped.empty() ? "" : ", without " + joined(read.dropped);

    if (options.dryRun) {
        const std::vector<std::uint8_t> bytes = item::writeShape(shape);
        if (const auto failed = item::checkShape(bytes, shape); !failed.empty()) {
            printError(file + ": the new bytes do not read back as written: " + failed.front());
            return ExitFailure;
        }
        std::printf("%s: would %s; %zu bytes would be written in place of %zu%s; nothing was "
                    "written\n",
                    file.c_str(), what.planned.c_str(), bytes.size(), loaded->bytes.size(),
                    droppedNote.c_str());
        return ExitSuccess;
    }

    const item::ShapeSaveResult saved =
        item::saveShape(pathOf(file), loaded->bytes, shape, place, true);
    if (!saved.ok()) {
        // The core's text says what failed, the first failed check among it.
        printError(file + ": " + saved.error);
        return ExitFailure;
    }
    const std::string backup = saved.value.backup.empty()
                                   ? std::string("no backup kept")
                                   : "backup: " + printablePath(saved.value.backup);
    std::printf("%s: %s%s; %s\n", file.c_str(), what.done.c_str(), droppedNote.c_str(),
                backup.c_str());
    return ExitSuccess;
}

/// The item file named; a batch (--where) names none.
const std::string& itemFile(const CommandLine& line) {
    if (line.operands().empty())
        throw UsageError("no item file named");
    return line.operands().front();
}

void requireItemFile(const CommandLine& line) {
    if (!isBatch(line))
        itemFile(line);
}

/// The operands after the item file: exactly `count` of them when `count` is given, at least
/// one otherwise.
std::span<const std::string> rest(const CommandLine& line, std::string_view what,
                                  std::optional<std::size_t> count = std::nullopt) {
    const auto after = std::span(line.operands()).subspan(isBatch(line) ? 0 : 1);
    if (after.empty())
        throw UsageError("no " + std::string(what) + " given");
    if (count && after.size() > *count)
        throw UsageError("unexpected \"" + after[*count] + "\"");
    return after;
}

} // namespace

int runAddEffect(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(
        arguments, {"--ability", "--at", "--backup-dir", "--game", "--where", "--lang"},
        {"--no-backup", "--dry-run", "--drop-unowned", "--patch"});
    requireItemFile(line);
    const auto pairs = rest(line, "FIELD=VALUE");
    for (const std::string& pair : pairs)
        if (pair.find('=') == std::string::npos)
            throw UsageError("\"" + pair + "\" is not FIELD=VALUE");
    const auto ability = positionOption(line, "--ability");
    const item::EffectOwner owner =
        ability ? item::EffectOwner::ofAbility(*ability) : item::EffectOwner::equippedEffects();
    const auto at = positionOption(line, "--at");
    const game::BatchEdit add =
        game::addEffectEdit(owner, at, std::vector<std::string>(pairs.begin(), pairs.end()));
    return editItem(line, "add-effect", arguments, [&](item::ItemShape& shape, Change& what) {
        if (auto refusal = add.shape(shape); !refusal.empty())
            return refusal;
        // Added at the end, the new effect is the last.
        const int k = at ? *at : item::effectCount(shape, owner);
        what = change("added", "add",
                      "effect " + std::to_string(k) + " to " + owner.text() + " (" +
                          effectsCount(shape, owner) + " in all)");
        return std::string();
    });
}

int runDeleteEffect(std::span<const std::string> arguments) {
    const CommandLine line =
        CommandLine::parse(arguments, {"--ability", "--backup-dir", "--game", "--where", "--lang"},
                           {"--equipped", "--no-backup", "--dry-run", "--drop-unowned", "--patch"});
    requireItemFile(line);
    const item::EffectOwner owner = ownerOf(line, "--ability", "--equipped");
    std::vector<int> positions;
    std::vector<std::string> shown;
    for (const std::string& k : rest(line, "effect position"))
        shown.push_back(std::to_string(positions.emplace_back(positionOf(k, "effect"))));
    const game::BatchEdit remove = game::deleteEffectsEdit(owner, positions);
    return editItem(line, "delete-effect", arguments, [&](item::ItemShape& shape, Change& what) {
        if (auto refusal = remove.shape(shape); !refusal.empty())
            return refusal;
        what = change("deleted", "delete",
                      (positions.size() == 1 ? "effect " : "effects ") + joined(shown) + " of " +
                          owner.text() + " (" + effectsCount(shape, owner) + " left)");
        return std::string();
    });
}

int runCopyEffect(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(
        arguments,
        {"--ability", "--to-ability", "--at", "--from", "--backup-dir", "--game", "--where",
         "--lang"},
        {"--equipped", "--to-equipped", "--no-backup", "--dry-run", "--drop-unowned", "--patch"});
    requireItemFile(line);
    const item::EffectOwner source = ownerOf(line, "--ability", "--equipped");
    const int k = positionOf(rest(line, "effect position", 1).front(), "effect");
    item::EffectOwner target = source;
    if (line.value("--to-ability") || line.has("--to-equipped"))
        target = ownerOf(line, "--to-ability", "--to-equipped");
    const auto at = positionOption(line, "--at");
    const auto from = line.value("--from");
    // The write options are refused, when they are, before the other item is read; editItem
    // reads them again for the edit.
    writeOptionsOf(line);

    // An effect of another item is read from that item's shape; that item is never written.
    std::optional<item::Block> fromOther;
    if (from) {
        const auto other = loadItem(*from);
        if (!other)
            return ExitFailure;
        auto effect = item::effectAt(other->shape, source, k);
        if (!effect.ok()) {
            printError(*from + ": " + effect.error);
            return ExitFailure;
        }
        fromOther = std::move(effect.value);
    }
    return editItem(line, "copy-effect", arguments, [&](item::ItemShape& shape, Change& what) {
        const auto effect = fromOther ? game::Outcome<item::Block>::success(*fromOther)
                                      : item::effectAt(shape, source, k);
        if (!effect.ok())
            return effect.error;
        const int j = at ? *at : std::max(0, item::effectCount(shape, target)) + 1;
        if (auto refusal = item::insertEffect(shape, target, j, effect.value); !refusal.empty())
            return refusal;
        what =
            change("copied", "copy",
                   "effect " + std::to_string(k) + " of " + source.text() +
                       (from ? " in " + *from : std::string()) + " as effect " + std::to_string(j) +
                       " of " + target.text() + " (" + effectsCount(shape, target) + " in all)");
        return std::string();
    });
}

int runMoveEffect(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(
        arguments, {"--ability", "--to", "--backup-dir", "--game", "--where", "--lang"},
        {"--equipped", "--no-backup", "--dry-run", "--drop-unowned", "--patch"});
    requireItemFile(line);
    const item::EffectOwner owner = ownerOf(line, "--ability", "--equipped");
    const int k = positionOf(rest(line, "effect position", 1).front(), "effect");
    const auto to = positionOption(line, "--to");
    if (!to)
        throw UsageError("no --to position given");
    return editItem(line, "move-effect", arguments, [&](item::ItemShape& shape, Change& what) {
        if (auto refusal = item::moveEffect(shape, owner, k, *to); !refusal.empty())
            return refusal;
        what = change("moved", "move",
                      "effect " + std::to_string(k) + " of " + owner.text() + " to position " +
                          std::to_string(*to));
        return std::string();
    });
}

int runAddAbility(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(
        arguments, {"--at", "--copy", "--backup-dir", "--game", "--where", "--lang"},
        {"--with-effects", "--no-backup", "--dry-run", "--drop-unowned", "--patch"});
    requireItemFile(line);
    if (const std::size_t files = isBatch(line) ? 0 : 1; line.operands().size() > files)
        throw UsageError("unexpected \"" + line.operands()[files] + "\"");
    const auto at = positionOption(line, "--at");
    const auto copy = positionOption(line, "--copy");
    const bool withEffects = line.has("--with-effects");
    if (withEffects && !copy)
        throw UsageError("--with-effects goes with --copy M");
    return editItem(line, "add-ability", arguments, [&](item::ItemShape& shape, Change& what) {
        item::ShapeAbility ability{item::blankAbility(), {}};
        std::string origin;
        if (copy) {
            auto model = item::abilityAt(shape, *copy);
            if (!model.ok())
                return model.error;
            ability.header = std::move(model.value.header);
            if (withEffects)
                ability.effects = std::move(model.value.effects);
            origin =
                ", a copy of ability " + std::to_string(*copy) +
                (withEffects ? " with its " + counted(ability.effects.size(), "effect", "effects")
                             : std::string(" without its effects"));
        }
        const int n = at ? *at : static_cast<int>(shape.abilities.size()) + 1;
        if (auto refusal = item::insertAbility(std::move(ability), shape, n); !refusal.empty())
            return refusal;
        what = change("added", "add",
                      "ability " + std::to_string(n) + origin + " (" + abilitiesCount(shape) +
                          " in all)");
        return std::string();
    });
}

int runDeleteAbility(std::span<const std::string> arguments) {
    const CommandLine line =
        CommandLine::parse(arguments, {"--backup-dir", "--game", "--where", "--lang"},
                           {"--no-backup", "--dry-run", "--drop-unowned", "--patch"});
    requireItemFile(line);
    const int n = positionOf(rest(line, "ability position", 1).front(), "ability");
    return editItem(line, "delete-ability", arguments, [&](item::ItemShape& shape, Change& what) {
        const std::size_t effects =
            n <= static_cast<int>(shape.abilities.size())
                ? shape.abilities[static_cast<std::size_t>(n - 1)].effects.size()
                : 0;
        if (auto refusal = item::removeAbility(shape, n); !refusal.empty())
            return refusal;
        what = change("deleted", "delete",
                      "ability " + std::to_string(n) + " and its " +
                          counted(effects, "effect", "effects") + " (" + abilitiesCount(shape) +
                          " left)");
        return std::string();
    });
}

int runMoveAbility(std::span<const std::string> arguments) {
    const CommandLine line =
        CommandLine::parse(arguments, {"--to", "--backup-dir", "--game", "--where", "--lang"},
                           {"--no-backup", "--dry-run", "--drop-unowned", "--patch"});
    requireItemFile(line);
    const int n = positionOf(rest(line, "ability position", 1).front(), "ability");
    const auto to = positionOption(line, "--to");
    if (!to)
        throw UsageError("no --to position given");
    return editItem(line, "move-ability", arguments, [&](item::ItemShape& shape, Change& what) {
        if (auto refusal = item::moveAbility(shape, n, *to); !refusal.empty())
            return refusal;
        what = change("moved", "move",
                      "ability " + std::to_string(n) + " to position " + std::to_string(*to));
        return std::string();
    });
}

} // namespace varnholt::cli
