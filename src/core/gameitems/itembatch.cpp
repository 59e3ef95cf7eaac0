/*
 * Edits many items of a game as one step that either goes through or is undone, and can be put
 * back later. planBatch works out each item's new bytes in memory; applyBatch then saves the old
 * bytes and a text record in a folder of their own before it writes any item. The record and the
 * backup bytes are tied by offsets and sizes, and the size and hash of what was written tell later
 * whether a file is still the batch's. Both the undo after a failure and restoreBatch go through
 * look, blocker and putBack, in that order. A marker file in the folder shows that a batch has
 * been put back.
 */
#include "gameitems/itembatch.h"

#include "base/nocasepath.h"
#include "effects/effectmeaning.h"
#include "game/gamedata.h"
#include "game/resourcename.h"
#include "game/restype.h"
#include "gameitems/itemindex.h"
#include "gameitems/overridecopy.h"
#include "item/effectedits.h"
#include "item/fieldvalues.h"
#include "item/itemdiff.h"
#include "item/itemfile.h"
#include "item/itemlayout.h"
#include "item/newfile.h"
#include "item/rewrite.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>

namespace varnholt::game {

namespace {

// These files lie side by side in each batch's folder. The names are also how readStored finds
// them again, so changing one cuts off the batches already on disk.
constexpr const char* RecordName = "batch.txt";
constexpr const char* BytesName = "items.bak";
constexpr const char* RestoredName = "restored.txt";
// readStored compares the record's first line with this, exact to the character; a folder whose
// record starts otherwise is left out of listBatches and refused by restoreBatch.
constexpr const char* RecordSignature = "varnholt batch 1";

// The separator goes in only once there is some text, so {"a", "b"} with ", " gives "a, b", while
// an empty first text adds no separator after it.
std::string joined(const std::vector<std::string>& texts, std::string_view between) {
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : std::string(between)) + t;
    return out;
}

/// The 64-bit FNV-1a hash of bytes: with their length, what tells a file the batch wrote from
/// one changed since.
std::uint64_t hashOf(std::span<const std::uint8_t> bytes) {
    // The result is stored in the records on disk. Any change to the constants or to the order of
    // the two steps below would make files of earlier batches look changed by someone else.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Only a view: the text must outlive it, which is why callers keep theirs in a named variable
// while it is written.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// "20270104-142249-123" and "2027-01-04 14:22:49" for now, local time.
std::pair<std::string, std::string> stampNow() {
    std::string id = item::timeStamp(std::chrono::system_clock::now());
    std::string when = item::whenOfStamp(id);
    return {std::move(id), std::move(when)};
}

/// A field of the record: its tabs, line breaks and backslashes escaped, so that any path or
/// text stays one field of one line.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Undoes escaped. After a backslash, t, n and r become the control character and anything else
// stands for itself, which covers the doubled backslash. Reading in pairs from the left keeps a
// doubled backslash followed by t from turning into a tab. A lone backslash at the very end is
// kept.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Always gives at least one part, and keeps empty ones: "a\n" split at the line break gives "a"
// and "", so a record's closing line break yields an empty last line that readStored skips.
std::vector<std::string> splitOn(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::filesystem::path absoluteOf(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

// Parameters of effects may be given by the names of their values, as the game's kind means
// them: a batch edits the items of one game.
void planFields(BatchItem& item, const BatchEdit& edit, GameKind kind) {
    // Field edits work on addresses within the item's existing layout, so only a V1 file is taken;
    // other formats are refused with the reason readOnlyReason gives.
    const item::ItemLayout layout = item::locateStructures(item.before);
    if (layout.format != ItemFormat::V1) {
        item.refusal = std::string(readOnlyReason(layout.format));
        return;
    }
    // Gathered over all the fields rather than stopping at the first, so that the refusal names
    // each one that is wrong.
    std::vector<std::string> refusals;
    const GameKind meanings = effects::meaningsKind(kind, item.before);
    for (auto& made : item::makeEdits(item.before, layout, edit.fields, meanings)) {
        if (!made.ok()) {
            refusals.push_back(made.error);
            continue;
        }
        // Two values for one address would leave the result to their order. The first is already
        // in item.edits when the second is refused, and the clear below takes it out again.
        const bool twice =
            std::any_of(item.edits.begin(), item.edits.end(),
                        [&](const item::Edit& e) { return e.address == made.value.address; });
        if (twice) {
            refusals.push_back(made.value.address + " given twice");
            continue;
        }
        item.edits.push_back(std::move(made.value));
    }
    if (!refusals.empty()) {
        item.edits.clear();
        item.refusal = joined(refusals, "; ");
        return;
    }
    // The edits go into a copy: before must stay as read, since it is what applyBatch backs up and
    // hands to the writer.
    item.after = item.before;
    item::applyEdits(item.after, item.edits);
}

// Plans an edit that may add or remove structures: the item is read into a shape, the edit changes
// that shape, and the whole file is written anew from it. Each refusal leaves item.after empty and
// item.shape unset.
void planShape(BatchItem& item, const BatchEdit& edit) {
    auto read = item::readShape(item.before);
    if (!read.ok()) {
        item.refusal = read.error;
        return;
    }
    // The standard layout has no place for bytes that no structure owns: they are left out only
    // when asked for.
    if (!read.value.dropped.empty() && !edit.dropUnowned) {
        item.refusal =
            "bytes that no structure owns would be left out: " + joined(read.value.dropped, ", ");
        return;
    }
    item::ItemShape shape = std::move(read.value);
    // The edit changes the shape in place and answers with an empty text when it worked, else with
    // the reason it refuses.
    if (std::string refusal = edit.shape(shape); !refusal.empty()) {
        item.refusal = std::move(refusal);
        return;
    }
    item.after = item::writeShape(shape);
    // The new bytes are checked against the shape they were made from while nothing is on disk
    // yet, so a mismatch costs only a refusal.
    if (const auto failed = item::checkShape(item.after, shape); !failed.empty()) {
        item.refusal = "the new bytes do not read back as written: " + failed.front();
        item.after.clear();
        return;
    }
    // Set last, once everything has passed: applyBatch takes an item that has a shape through
    // saveShape, and one without through writeEdits.
    item.shape = std::move(shape);
}

/// One file of a batch as its record keeps it.
struct Entry {
    bool created = false; ///< a copy the batch made in override
    std::string name;
    std::filesystem::path file;
    // The old bytes, owned elsewhere: a part of the one block of kept bytes, which must stay alive
    // and unmoved. Empty when the record was read without its backup bytes.
    std::span<const std::uint8_t> before;
    // With the hash below, describes what the batch writes. The new bytes themselves are not
    // stored, so a file can be recognised as written but not written again from the record.
    std::uint64_t afterSize = 0;
    std::uint64_t afterHash = 0;
};

/// What a file of a batch holds now.
enum class Now { Written, AsBefore, Missing, Other, Unreadable };

// What look saw. The bytes are filled when the file could be read, and the error only when it is
// Unreadable.
struct Found {
    Now now = Now::Other;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Classifies the file by its present contents. The old bytes are compared in full and first; the
// written ones are known only by size and hash. What matches neither stays Other.
Found look(const Entry& entry) {
    Found found;
    std::error_code ec;
    // An error while asking is not taken as absence: the read below then decides, and a failure
    // there gives Unreadable.
    if (!std::filesystem::exists(entry.file, ec) && !ec) {
        found.now = Now::Missing;
        return found;
    }
    auto read = item::readWholeFile(entry.file);
    if (!read.ok()) {
        found.now = Now::Unreadable;
        found.error = read.error;
        return found;
    }
    found.bytes = std::move(read.value);
    const auto before = entry.before;
    if (std::equal(found.bytes.begin(), found.bytes.end(), before.begin(), before.end()))
        found.now = Now::AsBefore;
    else if (found.bytes.size() == entry.afterSize && hashOf(found.bytes) == entry.afterHash)
        found.now = Now::Written;
    return found;
}

/// Why a file cannot be put back, or empty when it can (or need not be).
std::string blocker(const Entry& entry, const Found& found) {
    // AsBefore does not block, as there is nothing left to do. A missing file blocks only when the
    // batch changed it; a missing copy that the batch had made is already the state wanted.
    const std::string file = utf8Path(entry.file);
    switch (found.now) {
    case Now::Written:
    case Now::AsBefore:
        return {};
    case Now::Missing:
        return entry.created ? std::string() : file + " is no longer there";
    case Now::Unreadable:
        return file + " cannot be read: " + found.error;
    case Now::Other:
        break;
    }
    return file + " was changed since the batch wrote it";
}

/// Puts one file back as it was; empty when done, else why not. True in `changed` when a file
/// was written or removed.
std::string putBack(const Entry& entry, const Found& found, bool& changed) {
    changed = false;
    const std::string file = utf8Path(entry.file);
    if (entry.created) {
        // The copy the batch made goes, edited or not: looked at again just before, so that
        // what another program wrote there meanwhile stays.
        if (found.now != Now::Written && found.now != Now::AsBefore)
            return {};
        // When the copy has vanished in the meantime, blocker is empty and the work counts as
        // done; any other difference from the first look leaves the file alone.
        if (const Found now = look(entry); now.now != found.now)
            return blocker(entry, now).empty() ? std::string()
                                               : file + " was changed since the batch wrote it";
        std::error_code ec;
        if (!std::filesystem::remove(entry.file, ec) || ec)
            return file + " could not be removed" + (ec ? " (" + ec.message() + ")" : "");
        changed = true;
        return {};
    }
    // A file that already holds its old bytes is not written again, and changed stays false, so
    // restoreBatch counts it as already back.
    if (found.now != Now::Written)
        return {};
    const auto before = entry.before;
    // The bytes look found go in along with the ones to write. The last argument compares what is
    // read back with the backup, and an empty list means they are the same.
    const item::ReplaceResult replaced = item::replaceFile(
        entry.file, found.bytes, before, [before](std::span<const std::uint8_t> back) {
            return std::equal(back.begin(), back.end(), before.begin(), before.end())
                       ? std::vector<std::string>{}
                       : std::vector<std::string>{"the bytes read back are not the backup's"};
        });
    if (!replaced.ok())
        return file + " could not be put back: " + replaced.error;
    changed = true;
    return {};
}

/// Puts back a file the batch was writing when the write failed, whatever it holds now: a copy
/// it made is removed, a file it changed gets its old bytes again. Empty when done.
std::string forceBack(const Entry& entry) {
    const std::string file = utf8Path(entry.file);
    std::error_code ec;
    if (entry.created) {
        // Removing a file that is not there sets no error, so a copy that was never completed also
        // counts as done.
        std::filesystem::remove(entry.file, ec);
        return ec ? file + " could not be removed (" + ec.message() + ")" : std::string();
    }
    Found found = look(entry);
    if (found.now == Now::AsBefore)
        return {};
    if (found.now == Now::Missing || found.now == Now::Unreadable)
        return blocker(entry, found);
    // A half-written file matches neither the old bytes nor the hash, so look calls it Other and
    // putBack would pass over it. Marking it Written makes putBack replace it, with the bytes just
    // read as the present contents.
    found.now = Now::Written;
    bool changed = false;
    return putBack(entry, found, changed);
}

// Writes the record as lines of tab-separated fields: signature, four header lines of key and
// value, then one line of eight fields per item. offsets runs parallel to entries and says where
// each item's old bytes start in the backup file: with items of 114 and 162 bytes the two lines
// carry 0 and 114 as offsets, 114 and 162 as sizes. readStored must change together with this.
std::string recordText(const BatchRecord& record, std::span<const Entry> entries,
                       std::span<const std::uint64_t> offsets) {
    std::string text = std::string(RecordSignature) + "\n";
    text += "id\t" + escaped(record.id) + "\n";
    text += "when\t" + escaped(record.when) + "\n";
    text += "game\t" + escaped(utf8Path(record.game)) + "\n";
    text += "command\t" + escaped(record.command) + "\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        text += std::string("item\t") + (e.created ? "created" : "changed") + "\t" +
                escaped(e.name) + "\t" + escaped(utf8Path(e.file)) + "\t" +
                std::to_string(offsets[i]) + "\t" + std::to_string(e.before.size()) + "\t" +
                std::to_string(e.afterSize) + "\t" + std::to_string(e.afterHash) + "\n";
    }
    return text;
}

/// A batch read back from its folder: its record, and its entries over the bytes kept.
struct Stored {
    BatchRecord record;
    // The entries' spans point into this. Moving a Stored keeps them valid, because the vector
    // hands over its buffer; a copy's spans would still point into the original.
    std::vector<std::uint8_t> kept;
    std::vector<Entry> entries;
};

/// A whole number of the record, in decimal digits alone; none past the largest it holds.
std::optional<std::uint64_t> number(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // Reading an unsigned number takes no sign and no leading space, and at != end refuses a tail:
    // "12" is read, while "-1", " 12" and "12x" are not.
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// Reads a batch's folder back, strictly: one damaged line fails the whole record. Without
// withBytes the backup file is not opened and the entries have no old bytes, which is enough for
// listing but not for look or putBack.
Outcome<Stored> readStored(const std::filesystem::path& folder, bool withBytes) {
    using Result = Outcome<Stored>;
    const auto text = item::readWholeFile(folder / RecordName);
    if (!text.ok())
        return Result::failure(utf8Path(folder / RecordName) + ": " + text.error);
    Stored stored;
    if (withBytes) {
        auto kept = item::readWholeFile(folder / BytesName);
        if (!kept.ok())
            return Result::failure(utf8Path(folder / BytesName) + ": " + kept.error);
        stored.kept = std::move(kept.value);
    }
    const std::string all(text.value.begin(), text.value.end());
    const std::vector<std::string> lines = splitOn(all, '\n');
    const auto broken = [&](std::size_t line) {
        return Result::failure(utf8Path(folder / RecordName) + ": line " +
                               std::to_string(line + 1) + " cannot be read");
    };
    // splitOn drops the line break, so the first line must be the signature alone.
    if (lines.empty() || lines.front() != RecordSignature)
        return broken(0);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        if (lines[n].empty())
            continue;
        const std::vector<std::string> parts = splitOn(lines[n], '\t');
        if (parts[0] == "item") {
            // Fields are split before they are unescaped, which works because an escaped tab is no
            // longer a tab. A path holding one still fills a single field, and the count stays
            // eight.
            if (parts.size() != 8 || (parts[1] != "created" && parts[1] != "changed"))
                return broken(n);
            const auto offset = number(parts[4]);
            const auto size = number(parts[5]);
            const auto afterSize = number(parts[6]);
            const auto afterHash = number(parts[7]);
            if (!offset || !size || !afterSize || !afterHash)
                return broken(n);
            Entry e;
            e.created = parts[1] == "created";
            e.name = unescaped(parts[2]);
            e.file = pathFromUtf8(unescaped(parts[3]));
            e.afterSize = *afterSize;
            e.afterHash = *afterHash;
            if (withBytes) {
                // Written as a subtraction so that a huge offset and size cannot wrap round in a
                // sum. With 100 bytes kept, offset 90 and size 20 are refused, since 20 is more
                // than the 10 left.
                if (*offset > stored.kept.size() || *size > stored.kept.size() - *offset)
                    return broken(n);
                e.before = std::span(stored.kept).subspan(*offset, *size);
            }
            stored.record.files.push_back(utf8Path(e.file));
            stored.entries.push_back(std::move(e));
            continue;
        }
        // Header lines have just a key and a value. A key that is none of those below is passed
        // over without an error.
        if (parts.size() != 2)
            return broken(n);
        const std::string value = unescaped(parts[1]);
        if (parts[0] == "id")
            stored.record.id = value;
        else if (parts[0] == "when")
            stored.record.when = value;
        else if (parts[0] == "game")
            stored.record.game = pathFromUtf8(value);
        else if (parts[0] == "command")
            stored.record.command = value;
    }
    std::error_code ec;
    // Whether the marker exists is all that counts; its text is not read.
    stored.record.restored = std::filesystem::exists(folder / RestoredName, ec);
    return Result::success(std::move(stored));
}

void markRestored(const std::filesystem::path& folder, std::string_view how) {
    // The marker's one line reads like "2027-01-04 14:22:49 restored".
    const std::string text = stampNow().second + " " + std::string(how) + "\n";
    writeNewFile(folder / RestoredName, bytesOf(text));
}

} // namespace

// An edit made of address and value pairs. Its shape function stays unset, and planBatch hands the
// pairs to planFields.
BatchEdit setFieldsEdit(std::vector<std::pair<std::string, std::string>> fields) {
    BatchEdit edit;
    std::vector<std::string> shown;
    for (const auto& [address, value] : fields)
        shown.push_back(address + "=" + value);
    // The description is built before the fields are moved away. It becomes the record's command
    // when applyBatch is given none.
    edit.description = "set " + joined(shown, " ");
    edit.fields = std::move(fields);
    return edit;
}

BatchEdit addEffectEdit(item::EffectOwner owner, std::optional<int> at,
                        std::vector<std::string> pairs) {
    BatchEdit edit;
    edit.description = "add an effect to " + owner.text() +
                       (at ? " at " + std::to_string(*at) : std::string()) + ": " +
                       joined(pairs, " ");
    // Runs once for each item of the batch, so it owns copies of what it needs and builds a fresh
    // effect each time. The description above must be made first, as pairs is moved from here.
    edit.shape = [owner, at, pairs = std::move(pairs)](item::ItemShape& shape) {
        auto effect = item::effectFromPairs(item::blankEffect(owner), pairs);
        if (!effect.ok())
            return effect.error;
        // Without a position the effect goes after the last one, counted per item because items
        // differ: three effects give position 4. A negative count is taken as 0 and gives position
        // 1.
        const int k = at ? *at : std::max(0, item::effectCount(shape, owner)) + 1;
        return item::insertEffect(shape, owner, k, std::move(effect.value));
    };
    return edit;
}

// One list of positions serves all the items; each item's shape is changed by removeEffects, whose
// refusal, if any, becomes that item's own.
BatchEdit deleteEffectsEdit(item::EffectOwner owner, std::vector<int> positions) {
    BatchEdit edit;
    std::vector<std::string> shown;
    for (const int k : positions)
        shown.push_back(std::to_string(k));
    edit.description = "delete effects " + joined(shown, " ") + " of " + owner.text();
    edit.shape = [owner, positions = std::move(positions)](item::ItemShape& shape) {
        return item::removeEffects(shape, owner, positions);
    };
    return edit;
}

// applyBatch writes nothing unless this is 0.
std::size_t BatchPlan::refusedCount() const {
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [](const BatchItem& i) { return i.refused(); }));
}

// Refused items are left out first, since their after bytes are missing or were never made and so
// say nothing about a change.
std::size_t BatchPlan::changingCount() const {
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(),
                      [](const BatchItem& i) { return !i.refused() && !i.unchanged(); }));
}

std::vector<std::string> itemNames(const ItemIndex& index, std::span<const std::size_t> positions) {
    std::vector<std::string> names;
    names.reserve(positions.size());
    for (const std::size_t position : positions)
        names.push_back(index.items().at(position).resource.name);
    return names;
}

// Works out the whole batch without writing to disk. Each name gets one BatchItem in the order
// given, refused ones included, so that a caller can show every reason before applyBatch turns the
// plan down.
BatchPlan planBatch(GameData& game, std::span<const std::string> names, BatchEdit edit) {
    BatchPlan plan;
    plan.edit = std::move(edit);
    plan.items.reserve(names.size());
    for (const std::string& name : names) {
        // The reference stays good through this round: nothing else is added to plan.items until
        // the next one.
        BatchItem& item = plan.items.emplace_back();
        item.name = name;
        const auto now = game.resources().find(item.name, restype::Itm);
        if (!now) {
            item.refusal = "the game no longer has this item";
            continue;
        }
        item.where = whereOf(*now);
        if (now->inOverride()) {
            item.file = now->overrideFile;
            auto read = item::readWholeFile(item.file);
            if (!read.ok()) {
                item.refusal = read.error;
                continue;
            }
            item.before = std::move(read.value);
        } else {
            // Decides how the item is undone: it becomes Entry::created, so putting it back means
            // removing the copy instead of writing old bytes.
            item.fromArchive = true;
            if (!now->safeName || !isSafeResourceName(item.name)) {
                item.refusal = "the name cannot be a file name, so the item cannot be copied "
                               "into override";
                continue;
            }
            // Only where the copy will go. The file is made by applyBatch, and the bytes planned
            // on come out of the game's archives.
            item.file = overrideCopyFile(game.folder(), item.name, "ITM");
            auto read = game.resources().read(item.name, restype::Itm);
            if (!read.ok()) {
                item.refusal = read.error;
                continue;
            }
            item.before = std::move(read.value);
        }
        if (plan.edit.structural())
            planShape(item, plan.edit);
        else
            planFields(item, plan.edit, game.kind());
    }
    return plan;
}

std::vector<std::string> batchChanges(const BatchItem& item, GameKind kind) {
    std::vector<std::string> lines;
    // Both cases give an empty list, so a caller that needs to tell them apart has to ask the
    // item.
    if (item.refused() || item.unchanged())
        return lines;
    for (const item::Change& change : item::diffItems(item.before, item.after, kind).changes)
        lines.push_back(item::changeLine(change));
    return lines;
}

std::filesystem::path batchesFolder(const std::filesystem::path& backupRoot) {
    return backupRoot / "batches";
}

// Goes through with the plan in three stages: make a folder, save the old bytes and the record,
// then write the items one after the other. Until the backups are complete a failure leaves the
// items untouched; after that, a failure undoes what was written.
BatchResult applyBatch(GameData& game, const BatchPlan& plan,
                       const std::filesystem::path& backupRoot, std::string_view command,
                       FileAccess& files) {
    // A single refusal stops the whole batch, so the items never end up partly edited because some
    // could not be.
    if (const std::size_t refused = plan.refusedCount(); refused > 0)
        return BatchResult::failure(std::to_string(refused) +
                                    (refused == 1 ? " item refuses" : " items refuse") +
                                    " the edit; nothing was written");
    if (backupRoot.empty())
        return BatchResult::failure("no folder for backups is known; nothing was written");
    // Pointers into plan.items, which stays unchanged throughout. From here on changing, offsets
    // and entries share their indexes.
    std::vector<const BatchItem*> changing;
    for (const BatchItem& item : plan.items)
        if (!item.unchanged())
            changing.push_back(&item);
    BatchDone done;
    // A batch that changes nothing succeeds with an empty id and leaves no folder behind.
    if (changing.empty())
        return BatchResult::success(std::move(done));

    // The batch's folder: named by the time, another name when that one is taken.
    const auto [stamp, when] = stampNow();
    std::error_code ec;
    std::filesystem::create_directories(batchesFolder(backupRoot), ec);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string id = attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt);
        const std::filesystem::path folder = batchesFolder(backupRoot) / id;
        // True only when this call made the folder; one that exists gives false. Two batches in
        // the same second therefore get separate folders, the second named with "-2" after the
        // stamp.
        if (std::filesystem::create_directory(folder, ec) && !ec) {
            done.id = id;
            done.folder = folder;
            break;
        }
    }
    if (done.id.empty())
        return BatchResult::failure("no folder for the batch's backups could be made in " +
                                    utf8Path(batchesFolder(backupRoot)) +
                                    (ec ? " (" + ec.message() + ")" : std::string()) +
                                    "; nothing was written");

    // The backup set, whole, before any item is touched: every item's bytes as they are, and
    // what the batch writes into each.
    std::vector<std::uint8_t> kept;
    std::vector<std::uint64_t> offsets;
    std::vector<Entry> entries;
    // All the bytes are gathered before any span is taken. Growing the vector may move its buffer,
    // which would leave spans made in this same loop pointing at freed memory.
    for (const BatchItem* item : changing) {
        offsets.push_back(kept.size());
        kept.insert(kept.end(), item->before.begin(), item->before.end());
    }
    for (std::size_t i = 0; i < changing.size(); ++i) {
        const BatchItem& item = *changing[i];
        // The record names each file by its whole path: restore-batch may run from another
        // folder than the batch did.
        entries.push_back({item.fromArchive, item.name, absoluteOf(item.file),
                           std::span(kept).subspan(offsets[i], item.before.size()),
                           item.after.size(), hashOf(item.after)});
    }
    BatchRecord record;
    record.id = done.id;
    record.when = when;
    record.game = absoluteOf(game.folder());
    record.command = command.empty() ? plan.edit.description : std::string(command);
    const std::string text = recordText(record, entries, offsets);
    // The bytes come first and the record last. If the work is cut off between them, the folder
    // has no record, and listBatches passes over it.
    for (const auto& [name, bytes] : {std::pair{BytesName, std::span<const std::uint8_t>(kept)},
                                      std::pair{RecordName, bytesOf(text)}}) {
        const NewFileResult written = writeNewFile(done.folder / name, bytes);
        if (!written.ok()) {
            // No item has been touched yet, so the incomplete folder can go as a whole.
            std::filesystem::remove_all(done.folder, ec);
            return BatchResult::failure("the batch's backups could not be written in " +
                                        utf8Path(done.folder) + " (" + written.error +
                                        "); nothing was written");
        }
    }

    // Each item in turn; on the first failure the items written are put back.
    std::string failure;
    // The index of the item that failed. The items before it were written in full, and those after
    // it were not started.
    std::size_t failed = changing.size();
    bool failedWrote = false; // the failing item may be partly written, or its copy made
    for (std::size_t i = 0; i < changing.size(); ++i) {
        const BatchItem& item = *changing[i];
        const std::string shown = item.name + ".ITM";
        // An archived item first gets its unedited copy in override, so that both ways of saving
        // below find a file holding item.before.
        if (item.fromArchive) {
            const OverrideCopyResult copy =
                copyToOverride(game.folder(), item.name, true, "ITM", item.before);
            if (!copy.ok()) {
                failure =
                    shown + ": the copy into " + copy.value.shownName + " failed: " + copy.error;
                failed = i;
                break;
            }
        }
        if (item.shape) {
            const item::ShapeSaveResult saved =
                item::saveShape(item.file, item.before, *item.shape, item::BackupPlace{}, false);
            if (!saved.ok()) {
                failure = shown + ": " + saved.error;
                failed = i;
                failedWrote = item.fromArchive;
                break;
            }
        } else {
            const item::EditResult saved =
                item::writeEdits(item.file, item.before, item.edits, files);
            if (!saved.ok()) {
                failure = shown + ": " + saved.error;
                failed = i;
                // For a file already in override, only a WriteError is taken to have touched it. A
                // copy made above has to go whatever the error was.
                failedWrote = item.fromArchive || saved.kind == item::EditStatus::WriteError;
                break;
            }
        }
        ++done.written;
        done.copied += item.fromArchive ? 1 : 0;
    }
    // Done on success and failure alike, since copies may have been added to override before the
    // batch stopped.
    game.refreshOverride();
    if (failure.empty())
        return BatchResult::success(std::move(done));

    // Undone, the last written first: the item that failed, when it may be partly written or
    // its copy was made, whatever it holds now (the batch alone wrote into it since it was
    // read), then those written before it.
    if (failedWrote) {
        if (std::string why = forceBack(entries[failed]); !why.empty())
            done.notUndone.push_back(std::move(why));
    }
    // Counts down without going below zero in an unsigned type: failed = 2 visits 1 and then 0,
    // and failed = 0 visits none.
    for (std::size_t i = failed; i-- > 0;) {
        const Found found = look(entries[i]);
        // Unlike the failed item, these were written in full, so one that no longer matches its
        // hash was changed by someone else and is left as it is.
        std::string why = blocker(entries[i], found);
        bool changed = false;
        if (why.empty())
            why = putBack(entries[i], found, changed);
        if (!why.empty())
            done.notUndone.push_back(why);
    }
    game.refreshOverride();
    if (done.notUndone.empty()) {
        // The folder stays as a trace of the attempt, but the marker makes restoreBatch refuse it.
        // When something could not be undone the marker is left out, so that restoreBatch still
        // accepts the batch.
        markRestored(done.folder, "undone after a failure");
        failure += "; the batch stopped and every item it wrote was put back as it was";
    } else {
        failure += "; the batch stopped, and not everything it wrote could be put back (" +
                   joined(done.notUndone, "; ") + "): varnholt-cli restore-batch " + done.id +
                   " puts back the rest";
    }
    // The failure carries done along, so the caller still learns the batch's id, its folder and
    // what was not undone.
    return BatchResult::failure(AnyFailure{}, std::move(failure), std::move(done));
}

std::vector<BatchRecord> listBatches(const std::filesystem::path& backupRoot) {
    std::vector<BatchRecord> records;
    std::error_code ec;
    // A batches folder that does not exist sets ec, and the list comes back empty.
    for (std::filesystem::directory_iterator it(batchesFolder(backupRoot), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec))
            continue;
        // Read without the backup bytes, which may be large. A folder whose record cannot be read
        // is left out, and the others are still listed.
        auto stored = readStored(it->path(), false);
        if (stored.ok())
            records.push_back(std::move(stored.value.record));
    }
    // Ids begin with the time, largest unit first, so comparing them as text in descending order
    // puts the newest batch at the top.
    std::sort(records.begin(), records.end(),
              [](const BatchRecord& a, const BatchRecord& b) { return a.id > b.id; });
    return records;
}

// Puts a batch back in two passes: the first only looks, and the second writes if nothing stood in
// the way. It needs no opened game, as the record holds whole paths.
Outcome<BatchRestored> restoreBatch(const std::filesystem::path& backupRoot, std::string_view id) {
    using Result = Outcome<BatchRestored>;
    // The id becomes part of a path, so it must be a plain file name; one that leads to other
    // folders must not get past this.
    if (!isSafeFileName(id))
        return Result::failure("no batch has such an id");
    const std::filesystem::path folder = batchesFolder(backupRoot) / pathFromUtf8(id);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return Result::failure("no such batch in " + utf8Path(batchesFolder(backupRoot)));
    auto stored = readStored(folder, true);
    if (!stored.ok())
        return Result::failure(stored.error);
    if (stored.value.record.restored)
        return Result::failure("the batch was put back already");

    // Every file is looked at before any is written.
    std::vector<Found> found;
    std::vector<std::string> blocked;
    for (const Entry& entry : stored.value.entries) {
        found.push_back(look(entry));
        if (std::string why = blocker(entry, found.back()); !why.empty())
            blocked.push_back(std::move(why));
    }
    // One file changed since the batch is enough to stop here, with all such files named and none
    // written.
    if (!blocked.empty())
        return Result::failure(joined(blocked, "; ") + "; nothing was restored");

    BatchRestored restored;
    std::vector<std::string> failures;
    // A failure does not end the loop, so as many files as possible are put back in one run.
    for (std::size_t i = 0; i < stored.value.entries.size(); ++i) {
        bool changed = false;
        if (std::string why = putBack(stored.value.entries[i], found[i], changed); !why.empty())
            failures.push_back(std::move(why));
        else if (changed)
            ++restored.restored;
        else
            ++restored.already;
    }
    // The marker is not written in this case, so the batch can be restored again. Files already
    // back then show as AsBefore, or as Missing for removed copies, and are counted under already.
    if (!failures.empty())
        return Result::failure(AnyFailure{},
                               joined(failures, "; ") +
                                   "; the other files were restored; run it again to restore the "
                                   "rest",
                               restored);
    markRestored(folder, "restored");
    return Result::success(restored);
}

} // namespace varnholt::game
