// The commands on item files: show reads one as the editor does, set writes fields into one as
// the editor's Save does, through the same core and with the same checks.

#include "batchcommand.h"
#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "itemmodel.h"
#include "jsonwriter.h"
#include "meanings.h"
#include "output.h"

#include "features/effects.h"
#include "game/gamedata.h"
#include "game/overridefolders.h"
#include "gameitems/gamenames.h"
#include "item/category.h"
#include "item/fieldvalues.h"
#include "item/flagbytes.h"
#include "item/itemfile.h"
#include "item/itemtables.h"
#include "item/numberfields.h"
#include "item/numbers.h"
#include "text/nocase.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <variant>

namespace varnholt::cli {

namespace {

std::string_view formatName(ItemFormat format) {
    const std::string_view name = item::layoutName(format);
    return name.empty() ? "not an item" : name;
}

/// A name as the editor's box shows it: the slot's characters without the padding.
std::string shownName(const IconSlot& slot) { return itemText(trimSpaces(slotText(slot))); }

/// The panel the editor shows for the item.
Frame panelOf(const ItemDocument& doc) {
    return chooseFrame(categoryOf(doc.itemtype), doc.controle, doc.sheildAc);
}

void writeFeatures(JsonWriter& json, const ItemDocument& doc) {
    json.key("features");
    json.beginObject();
    json.member("count", doc.FeatureCount);
    json.member("read", doc.FeaturesRead);
    json.key("blocks");
    json.beginArray();
    for (int n = 1; n <= doc.FeaturesRead; ++n) {
        const FeatureBlock& b = doc.feature(n);
        json.beginObject();
        json.member("number", n);
        json.member("EffectType", b.EffectType);
        json.member("effect", itemText(effectName(b.EffectType)));
        json.member("Param1", b.Param1);
        json.member("Param2", b.Param2);
        json.member("EffectTimeMode", b.EffectTimeMode);
        json.member("EffectTime", b.EffectTime);
        json.member("Probability", b.Probability);
        const std::string_view file = b.Filename;
        json.member("Filename", itemText(file.substr(0, file.find('\0'))));
        json.member("Throws", b.Throws);
        json.member("DiceSides", b.DiceSides);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

/// The JSON object of one loaded item, its effects read in the meanings of a game kind.
std::string describe(const std::string& file, const ItemDocument& doc,
                     std::span<const std::uint8_t> bytes, game::GameKind meanings,
                     const effects::NameSource* names) {
    JsonWriter json;
    json.beginObject();
    json.member("file", file);
    json.member("format", formatName(doc.Format));
    json.member("writable", doc.Format == ItemFormat::V1);
    json.key("readOnlyReason");
    if (doc.Format == ItemFormat::V1)
        json.null();
    else
        json.value(readOnlyReason(doc.Format));
    json.member("length", doc.controle);
    json.member("itemtype", doc.itemtype);
    const Category& category = categoryOf(doc.itemtype);
    const Frame panel = panelOf(doc);
    json.key("panel");
    if (panel == Frame::None)
        json.null();
    else
        json.value(frameName(panel));

    for (const NameField& name : nameFields()) {
        json.key(name.name);
        // The quick-slot box is shown only for the categories that have one; elsewhere its
        // bytes are another figure.
        if (name.id == FieldId::QuickSPic && !category.quickSlotShown)
            json.null();
        else
            json.value(shownName(doc.*name.slot));
    }
    for (const FieldId id : {FieldId::Cost, FieldId::LoreNeeded, FieldId::Weight})
        json.member(numberField(id).name, numberValue(doc, numberField(id)));

    json.key("figures");
    json.beginArray();
    for (const FieldId figure : figuresOf(panel)) {
        const NumberField& number = numberField(figure);
        const Placement placement = placementOf(doc, figure);
        json.beginObject();
        json.member("name", number.name);
        json.member("value", numberValue(doc, number));
        json.member("editable", placement.editable);
        json.key("why");
        if (placement.editable)
            json.null();
        else
            json.value(placement.why);
        json.endObject();
    }
    json.endArray();

    json.key("flags");
    json.beginObject();
    for (const FlagByte& flags : FlagBytes)
        json.member(flags.name, doc.*flags.value);
    json.endObject();

    writeFeatures(json, doc);
    json.key("meanings");
    json.beginObject();
    json.member("kind", game::infoOf(meanings).id);
    json.member("name", game::infoOf(meanings).name);
    json.endObject();
    writeWholeItem(json, bytes, item::locateStructures(bytes), meanings, names);
    json.endObject();
    return json.text();
}

using text::sameNoCase;

/// A field `set` can write: a number, an icon name or a flag byte, from the core's tables.
using SetField = std::variant<const NumberField*, const NameField*, const FlagByte*>;

std::optional<SetField> fieldNamed(std::string_view name) {
    for (const NumberField& f : numberFields())
        if (sameNoCase(f.name, name))
            return &f;
    for (const NameField& f : nameFields())
        if (sameNoCase(f.name, name))
            return &f;
    for (const FlagByte& f : FlagBytes)
        if (sameNoCase(f.name, name))
            return &f;
    return std::nullopt;
}

std::string_view nameOf(const SetField& field) {
    return std::visit([](auto f) { return std::string_view(f->name); }, field);
}

std::string fieldList() {
    std::string list;
    const auto add = [&](std::string_view name) {
        list += list.empty() ? "" : ", ";
        list += name;
    };
    for (const NumberField& f : numberFields())
        add(f.name);
    for (const NameField& f : nameFields())
        add(f.name);
    for (const FlagByte& f : FlagBytes)
        add(f.name);
    return list;
}

/// Why a field of this file lies (partly) past its end, or nothing when it lies inside.
std::optional<std::string> pastTheEnd(const ItemDocument& doc, std::string_view name,
                                      std::int64_t end) {
    if (end <= doc.controle)
        return std::nullopt;
    return std::string(name) + " lies past the end of this " + std::to_string(doc.controle) +
           "-byte file";
}

/// Sets a number as the window's box does: the same conversion and range, and only where the
/// panel shows the box and the file holds the figure where the panel reads it.
std::optional<std::string> setNumberField(ItemDocument& doc, const NumberField& f,
                                          const std::string& text) {
    if (f.written != WrittenWhen::Always) {
        const auto figures = figuresOf(panelOf(doc));
        const bool shown = std::find(figures.begin(), figures.end(), f.id) != figures.end();
        if (!shown || !categoryWrites(categoryOf(doc.itemtype), f)) {
            const std::string_view panel = frameName(panelOf(doc));
            return std::string(f.name) + " is not a figure of this item's panel (" +
                   (panel.empty() ? std::string("none") : std::string(panel)) + ")";
        }
        const Placement placement = placementOf(doc, f.id);
        if (!placement.editable)
            return std::string(f.name) + ": " + placement.why;
    }
    if (auto past = pastTheEnd(doc, f.name, f.at.offset + f.at.width))
        return past;
    const std::int64_t smallest = smallestOf(f.width);
    const std::int64_t largest = largestOf(f.width);
    const auto value = parseNumberBox(text, smallest, largest);
    if (!value)
        return std::string(f.name) + ": \"" + text + "\" must be a number from " +
               std::to_string(smallest) + " to " + std::to_string(largest);
    setNumber(doc, f, *value);
    return std::nullopt;
}

/// Sets an icon name. The window cleans a name as it saves it; here a name the cleaning would
/// change, or would not write, is refused, so that what is written is what was asked for.
std::optional<std::string> setNameField(ItemDocument& doc, const NameField& f,
                                        const std::string& text) {
    if (!saveWritesName(doc, f))
        return std::string(f.name) +
               " is not a name of this item's category: its bytes hold another figure";
    const std::string_view name = trimSpaces(text);
    if (name.size() > IconNameSize)
        return std::string(f.name) + ": \"" + text + "\" is longer than 8 characters";
    if (verif(std::string(name)) != name)
        return std::string(f.name) + ": \"" + text +
               "\" holds a character a resource name cannot hold (only ! to ~, without "
               "\\ / : * ? \" < > |)";
    if (!isWrittenName(name))
        return std::string(f.name) + ": \"" + text + "\" holds no letter or digit";
    // A name of 8 characters fills its field; a shorter one is written as 7 characters.
    const std::int64_t end = f.at.offset + (name.size() == IconNameSize ? 8 : 7);
    if (auto past = pastTheEnd(doc, f.name, end))
        return past;
    doc.*f.slot = toSlot(name);
    return std::nullopt;
}

std::optional<std::string> setFlagField(ItemDocument& doc, const FlagByte& f,
                                        const std::string& text) {
    if (auto past = pastTheEnd(doc, f.name, f.at.offset + f.at.width))
        return past;
    const auto value = parseNumberBox(text, 0, 255);
    if (!value)
        return std::string(f.name) + ": \"" + text + "\" must be a number from 0 to 255";
    doc.*f.value = static_cast<std::uint8_t>(*value);
    doc.*f.cells = cellsFromByte(doc.*f.value);
    return std::nullopt;
}

} // namespace

int runShow(std::span<const std::string> arguments) {
    const CommandLine line = CommandLine::parse(arguments, {"--game", "--lang", "--as"});
    if (line.operands().empty())
        throw UsageError("no item file named");
    chosenKind(line); // a kind that is no kind's is refused before anything is read
    // With a game, effects read in its meanings and with its names.
    std::shared_ptr<game::GameData> game;
    std::unique_ptr<gameitems::GameNames> names;
    auto opened = openGameData(line);
    if (!opened.ok()) {
        printError(printableText(opened.error));
        return ExitFailure;
    }
    game = std::move(opened.value);
    if (game)
        names = std::make_unique<gameitems::GameNames>(*game);
    const game::GameKind inUse = game ? game->kind() : game::GameKind::Unknown;
    int exitCode = ExitSuccess;
    for (const std::string& file : line.operands()) {
        ItemDocument doc;
        const ReadResult read = ReadItemFile(pathOf(file), doc);
        if (!read.ok()) {
            printError(file + ": " + read.error);
            exitCode = ExitFailure;
            continue;
        }
        const auto bytes = item::readWholeFile(pathOf(file));
        if (!bytes.ok()) {
            printError(file + ": " + bytes.error);
            exitCode = ExitFailure;
            continue;
        }
        const game::GameKind meanings = meaningsOf(line, inUse, bytes.value);
        std::printf("%s\n", describe(file, doc, bytes.value, meanings, names.get()).c_str());
    }
    return exitCode;
}

int runSet(std::span<const std::string> arguments) { return runSet(arguments, systemFiles()); }

int runSet(std::span<const std::string> arguments, FileAccess& files) {
    const CommandLine line =
        CommandLine::parse(arguments, {"--game", "--where", "--lang", "--backup-dir", "--as"},
                           {"--dry-run", "--patch"});
    if (isBatch(line)) {
        // Every item of the batch is set by the addresses of the whole item.
        std::vector<std::pair<std::string, std::string>> fields;
        if (line.operands().empty())
            throw UsageError("no FIELD=VALUE given");
        for (const std::string& arg : line.operands()) {
            const std::size_t eq = arg.find('=');
            if (eq == std::string::npos)
                throw UsageError("\"" + arg + "\" is not FIELD=VALUE");
            const std::string name = arg.substr(0, eq);
            if (const auto parsed = item::parseAddress(name, ItemFormat::V1); !parsed.ok())
                throw UsageError(fieldNamed(name) ? "\"" + name +
                                                        "\" is a field of the editor's panels; "
                                                        "with --where, name each field by its "
                                                        "address"
                                                  : parsed.error);
            fields.emplace_back(name, arg.substr(eq + 1));
        }
        return runBatch(line, game::setFieldsEdit(std::move(fields)), "set", arguments);
    }
    for (const char* option : {"--dry-run", "--backup-dir"})
        if (line.has(option))
            throw UsageError(std::string(option) + " goes with --where QUERY");
    if (line.operands().size() < 2)
        throw UsageError(line.operands().empty() ? "no item file named" : "no FIELD=VALUE given");
    const std::string& file = line.operands().front();

    // The editor's own field names go through the editor's Save, as they always have; as soon
    // as one field is an address of the whole item, every field is set by its address.
    std::vector<std::pair<std::string, std::string>> named;
    bool allEditorNames = true;
    for (const std::string& arg : std::span(line.operands()).subspan(1)) {
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos)
            throw UsageError("\"" + arg + "\" is not FIELD=VALUE");
        named.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
        allEditorNames = allEditorNames && fieldNamed(named.back().first).has_value();
    }
    if (!allEditorNames) {
        for (const auto& [name, value] : named)
            if (!item::parseAddress(name, ItemFormat::V1).ok() && fieldNamed(name))
                throw UsageError("\"" + name +
                                 "\" is a field of the editor's panels; with addresses of the "
                                 "whole item, name each field by its address");
        for (const auto& [name, value] : named)
            if (const auto parsed = item::parseAddress(name, ItemFormat::V1); !parsed.ok()) {
                // A plain name is neither the editor's nor a header field's: both lists help.
                if (name.find('[') == std::string::npos)
                    throw UsageError("unknown field \"" + name + "\"; the fields are " +
                                     fieldList() +
                                     ", or the fields of the whole item: NAME, ability[N].NAME, "
                                     "effect[K].NAME, ability[N].effect[K].NAME");
                throw UsageError(parsed.error);
            }
        return setByAddress(file, named, files, chosenKind(line));
    }

    std::vector<std::pair<SetField, std::string>> assignments;
    for (const std::string& arg : std::span(line.operands()).subspan(1)) {
        const std::size_t eq = arg.find('=');
        const auto field = fieldNamed(std::string_view(arg).substr(0, eq));
        if (!field)
            throw UsageError("unknown field \"" + arg.substr(0, eq) + "\"; the fields are " +
                             fieldList());
        for (const auto& [given, value] : assignments)
            if (given == *field)
                throw UsageError(std::string(nameOf(*field)) + " given twice");
        assignments.emplace_back(*field, arg.substr(eq + 1));
    }

    ItemDocument doc;
    const ReadResult read = ReadItemFile(pathOf(file), doc, files);
    if (!read.ok()) {
        printError(file + ": " + read.error);
        return ExitFailure;
    }
    if (doc.Format != ItemFormat::V1) {
        printError(file + ": " + std::string(readOnlyReason(doc.Format)) + "; nothing was written");
        return ExitFailure;
    }
    // The flags are written back from their bit cells, as the window's check boxes leave them.
    mirrorFlagBytes(doc);

    std::vector<std::string> refusals;
    for (const auto& assignment : assignments) {
        const std::string& text = assignment.second;
        const auto refusal = std::visit(
            [&](auto f) {
                using F = std::remove_const_t<std::remove_pointer_t<decltype(f)>>;
                if constexpr (std::is_same_v<F, NumberField>)
                    return setNumberField(doc, *f, text);
                else if constexpr (std::is_same_v<F, NameField>)
                    return setNameField(doc, *f, text);
                else
                    return setFlagField(doc, *f, text);
            },
            assignment.first);
        if (refusal)
            refusals.push_back(*refusal);
    }
    if (!refusals.empty()) {
        for (const std::string& refusal : refusals)
            printError(file + ": " + refusal);
        printError(file + ": nothing was written");
        return ExitFailure;
    }

    // As the window's Save: the categories whose figures it leaves alone are marked so.
    markFiguresLeftAlone(doc);
    const WriteResult saved = WriteItemFile(doc, files);
    if (!saved.ok()) {
        printError(file + ": " + saved.error);
        return ExitFailure;
    }
    const std::vector<FieldId>& skipped = saved.value;
    std::string written;
    int exitCode = ExitSuccess;
    for (const auto& assignment : assignments) {
        const SetField& field = assignment.first;
        const FieldId id = std::visit(
            [](auto f) {
                if constexpr (requires { f->id; })
                    return f->id;
                else
                    return FieldId::Flags;
            },
            field);
        // The flag bytes are reported together; each one asked for was checked to lie inside.
        if (id != FieldId::Flags &&
            std::find(skipped.begin(), skipped.end(), id) != skipped.end()) {
            printError(file + ": " + std::string(nameOf(field)) +
                       " lies past the end of the file and was not written");
            exitCode = ExitFailure;
        } else {
            written += (written.empty() ? "" : ", ") + std::string(nameOf(field));
        }
    }
    if (!written.empty())
        std::printf("%s: wrote %s\n", file.c_str(), written.c_str());
    return exitCode;
}

} // namespace varnholt::cli
