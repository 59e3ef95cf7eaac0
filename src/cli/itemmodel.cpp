// The whole item on the command line: every field of every structure for show, set by address,
// and the problem list for check.

#include "itemmodel.h"

#include "checkfix.h"
#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "output.h"

#include "features/effectnames.h"
#include "game/gamedata.h"
#include "game/overridefolders.h"
#include "gameitems/itemproblems.h"
#include "item/effectedits.h"
#include "item/fieldvalues.h"
#include "item/itemfile.h"
#include "item/itemtables.h"
#include "item/rewrite.h"

#include <cstdio>

namespace varnholt::cli {

namespace {

/// The members of one structure at `base`: a number as a number, a name or characters as text,
/// a field past the end of the file as null.
void writeFields(JsonWriter& json, std::span<const std::uint8_t> file, std::int64_t base,
                 std::span<const item::FieldRow> rows) {
    for (const item::FieldRow& row : rows) {
        json.key(row.name);
        const std::int64_t at = base + row.offset;
        if (const auto number = item::readNumber(file, at, row))
            json.value(*number);
        else if (const auto text = item::readText(file, at, row))
            json.value(itemText(*text));
        else
            json.null();
    }
}

/// An effect's parameters by their meaning: for each one its code uses (Param1, Param2, Special),
/// its parts with their key, meaning, value and the value's name.
void writeParameters(JsonWriter& json, const effects::EffectBlock& block,
                     const effects::EffectCode& code, const effects::NameSource* names) {
    json.beginObject();
    for (const item::ParameterField& field : item::ParameterFields) {
        const effects::Param& param = effects::paramOf(code, field.slot);
        if (param.kind == effects::ParamKind::Unused)
            continue;
        const std::uint32_t raw = item::parameterValue(block, field.slot);
        json.key(field.name);
        json.beginArray();
        for (const effects::ParamPart& part : effects::readParam(param, raw, names)) {
            json.beginObject();
            json.member("key", part.key);
            json.member("meaning", part.meaning);
            json.member("value", part.value);
            json.member("text", part.text);
            json.endObject();
        }
        json.endArray();
    }
    json.endObject();
}

void writeEffects(JsonWriter& json, std::span<const std::uint8_t> file,
                  const item::ItemLayout& layout, const item::EffectRun& run, effects::Owner owner,
                  game::GameKind meanings, const effects::NameSource* names) {
    const auto rows = item::effectFields(layout.format);
    const item::FieldRow& opcode = *item::findField(rows, "Opcode");
    json.beginArray();
    for (int k = 1; k <= run.present; ++k) {
        const std::int64_t at = run.offsetOf(k);
        json.beginObject();
        json.member("offset", at);
        writeFields(json, file, at, rows);
        json.key("effect");
        const auto code = item::readNumber(file, at + opcode.offset, opcode);
        const auto name =
            code ? effectnames::effectName(static_cast<std::int32_t>(*code)) : std::nullopt;
        if (name)
            json.value(*name);
        else
            json.null();
        // What the effect does, from a block the file holds whole: a cut one reads as nothing.
        auto block = item::effectBlockAt(file, at);
        if (block)
            block->resource = itemText(block->resource);
        const effects::EffectCode* meaning =
            block ? effects::describe(block->code, meanings) : nullptr;
        json.key("sentence");
        if (block)
            json.value(effects::sentence(*block, meanings, owner, names));
        else
            json.null();
        json.key("parameters");
        if (meaning != nullptr)
            writeParameters(json, *block, *meaning, names);
        else
            json.null();
        json.endObject();
    }
    json.endArray();
}

void writeProblems(JsonWriter& json, const std::vector<item::Problem>& problems) {
    json.beginArray();
    for (const item::Problem& p : problems) {
        json.beginObject();
        json.member("field", p.field);
        json.member("text", p.text);
        json.endObject();
    }
    json.endArray();
}

std::string readFailure(const std::string& file, const std::string& why) {
    return file + ": " + why;
}

} // namespace

void writeWholeItem(JsonWriter& json, std::span<const std::uint8_t> file,
                    const item::ItemLayout& layout, game::GameKind meanings,
                    const effects::NameSource* names) {
    json.key("header");
    json.beginObject();
    writeFields(json, file, 0, item::headerFields(layout.format));
    json.endObject();
    json.key("abilities");
    json.beginArray();
    for (const item::AbilityPlace& ability : layout.abilities) {
        json.beginObject();
        json.member("offset", ability.offset);
        writeFields(json, file, ability.offset, item::abilityFields(layout.format));
        json.key("effects");
        writeEffects(json, file, layout, ability.effects, effects::Owner::Ability, meanings, names);
        json.endObject();
    }
    json.endArray();
    json.key("effects");
    writeEffects(json, file, layout, layout.equipped, effects::Owner::Equipped, meanings, names);
    json.key("problems");
    writeProblems(json, item::findProblems(file, layout));
}

int setByAddress(const std::string& file,
                 const std::vector<std::pair<std::string, std::string>>& assignments,
                 FileAccess& files, game::GameKind chosen) {
    const auto bytes = item::readWholeFile(pathOf(file), files);
    if (!bytes.ok()) {
        printError(readFailure(file, bytes.error));
        return ExitFailure;
    }
    const item::ItemLayout layout = item::locateStructures(bytes.value);
    if (layout.format != ItemFormat::V1) {
        printError(file + ": " + std::string(readOnlyReason(layout.format)) +
                   "; nothing was written");
        return ExitFailure;
    }
    std::vector<item::Edit> edits;
    std::vector<std::string> refusals;
    const game::GameKind meanings =
        effects::meaningsKind(game::GameKind::Unknown, bytes.value, chosen);
    for (auto& edit : item::makeEdits(bytes.value, layout, assignments, meanings)) {
        if (!edit.ok()) {
            refusals.push_back(edit.error);
            continue;
        }
        for (const item::Edit& earlier : edits)
            if (earlier.address == edit.value.address)
                throw UsageError(edit.value.address + " given twice");
        edits.push_back(std::move(edit.value));
    }
    if (!refusals.empty()) {
        for (const std::string& refusal : refusals)
            printError(file + ": " + refusal);
        printError(file + ": nothing was written");
        return ExitFailure;
    }
    const item::EditResult result = item::writeEdits(pathOf(file), bytes.value, edits, files);
    if (result.kind != item::EditStatus::Saved) {
        printError(file + ": " + result.error);
        return ExitFailure;
    }
    std::string written;
    for (const item::Edit& e : edits)
        written += (written.empty() ? "" : ", ") + e.address;
    std::printf("%s: wrote %s\n", file.c_str(), written.c_str());
    return ExitSuccess;
}

int runCheck(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--game", "--lang", "--backup-dir"},
                                                {"--fix", "--no-backup"});
    if (line.operands().empty())
        throw UsageError("no item file named");
    // The fixes keep a backup of each file they write, as every other edit of a file does.
    item::BackupPlace backup;
    if (line.has("--no-backup") || line.value("--backup-dir")) {
        if (!line.has("--fix"))
            throw UsageError("--no-backup and --backup-dir go with --fix");
        if (line.has("--no-backup") && line.value("--backup-dir"))
            throw UsageError("--no-backup and --backup-dir exclude each other");
    }
    if (const auto dir = line.value("--backup-dir")) {
        if (dir->empty())
            throw UsageError("--backup-dir needs a folder");
        backup.root = pathOf(*dir);
    } else if (line.has("--fix") && !line.has("--no-backup")) {
        backup.root = item::defaultBackupRoot();
        if (backup.root.empty()) {
            printError("no folder for backups is known (the user's data folder is not set); "
                       "nothing was written (--backup-dir DIR or --no-backup)");
            return ExitFailure;
        }
    }
    std::shared_ptr<game::GameData> game;
    std::unique_ptr<item::GameLookup> lookup;
    auto opened = openGameData(line);
    if (!opened.ok()) {
        printError(printableText(opened.error));
        return ExitFailure;
    }
    game = std::move(opened.value);
    if (game)
        lookup = item::lookupIn(*game);
    int exitCode = ExitSuccess;
    for (const std::string& file : line.operands()) {
        if (line.has("--fix")) {
            if (fixItemFile(file, lookup.get(), backup) != ExitSuccess)
                exitCode = ExitFailure;
            continue;
        }
        const auto bytes = item::readWholeFile(pathOf(file));
        if (!bytes.ok()) {
            printError(readFailure(file, bytes.error));
            exitCode = ExitFailure;
            continue;
        }
        const item::ItemLayout layout = item::locateStructures(bytes.value);
        for (const item::Problem& p : item::findProblems(bytes.value, layout, lookup.get())) {
            std::printf("%s: %s: %s\n", file.c_str(), p.field.c_str(),
                        printableText(p.text).c_str());
            exitCode = ExitFailure;
        }
    }
    return exitCode;
}

} // namespace varnholt::cli
