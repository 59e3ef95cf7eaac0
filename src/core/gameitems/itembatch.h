#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "item/fileaccess.h"
#include "item/inplace.h"
#include "item/itemshape.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// One edit made of many items of a game at once: the items a query keeps, each edited as a
/// single edit is (fields in place into the file as read; a new shape written whole or not at
/// all, read back and checked), an item that lives only in the archives copied into override
/// first. A batch is planned before anything is written: every item is read and edited in
/// memory, and a batch in which any item refuses its edit writes nothing. Before the first item
/// is touched, one backup set of the batch is written whole: the bytes of every item as they
/// were and what the batch will write, under a batch id, so that restoreBatch puts every file
/// back as it was, or removes the copies it made.
///
/// When writing one item fails (another program changed it since it was planned, a full disk),
/// the batch stops and undoes what it wrote before: every item it wrote is put back and every
/// copy it made removed, so that the game is as it was; what could not be undone is said, and
/// the backup set stays for restoreBatch.
namespace varnholt::game {

class GameData;
class ItemIndex;

/// What a batch does to each item.
struct BatchEdit {
    /// Fields to set, by address and value as `set` takes them ("Price", "2000"); written in
    /// place. Used when `shape` is empty.
    std::vector<std::pair<std::string, std::string>> fields;
    /// A change of the item's shape: the refusal, or empty when made. The item is then
    /// written anew.
    std::function<std::string(item::ItemShape&)> shape;
    /// Whether an item with bytes no structure owns is written without them (a shape edit);
    /// without it such an item refuses the edit.
    bool dropUnowned = false;
    /// The edit in a modder's words, kept with the batch ("set Price=2000").
    std::string description;

    bool structural() const { return static_cast<bool>(shape); }
};

/// The edits both the command line and the window make of many items.
BatchEdit setFieldsEdit(std::vector<std::pair<std::string, std::string>> fields);
/// A new effect (item::blankEffect of its owner) with the NAME=VALUE pairs set, at position
/// `at` of the owner's effects (after the last when not given).
BatchEdit addEffectEdit(item::EffectOwner owner, std::optional<int> at,
                        std::vector<std::string> pairs);
/// Deletes effects at the positions of the owner's effects.
BatchEdit deleteEffectsEdit(item::EffectOwner owner, std::vector<int> positions);

/// One item of a planned batch.
struct BatchItem {
    std::string name;  ///< the resource name, as the game lists it
    std::string where; ///< "override" or its archive, as whereOf gives it
    /// The file written: the override file, or the copy to be made in override.
    std::filesystem::path file;
    bool fromArchive = false; ///< copied into override first
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    std::vector<item::Edit> edits;        ///< a field edit's writes
    std::optional<item::ItemShape> shape; ///< a shape edit's new shape
    /// Why the item refuses the edit (no such structure, a value out of range, a file of
    /// another layout); empty when it takes it.
    std::string refusal;

    bool refused() const { return !refusal.empty(); }
    /// The edit leaves the item's bytes as they are: nothing is written.
    bool unchanged() const { return !refused() && before == after; }
};

/// A batch planned, nothing written.
struct BatchPlan {
    BatchEdit edit;
    std::vector<BatchItem> items; ///< in the order of the game's list

    std::size_t refusedCount() const;
    /// The items that will be written.
    std::size_t changingCount() const;
};

/// Reads each item named (its resource name, as the game's list gives it) where the game takes
/// it from now (its override file, else its archive) and makes the edit in memory. An item the
/// game no longer has refuses the edit.
BatchPlan planBatch(GameData& game, std::span<const std::string> names, BatchEdit edit);

/// The resource names of the items at these positions of an index, for planBatch.
std::vector<std::string> itemNames(const ItemIndex& index, std::span<const std::size_t> positions);

/// The differences an item of a plan makes, one line each as `diff` prints them.
std::vector<std::string> batchChanges(const BatchItem& item, GameKind kind);

/// What a batch wrote.
struct BatchDone {
    std::string id;
    std::filesystem::path folder; ///< the batch's backup set
    std::size_t written = 0;      ///< items written
    std::size_t copied = 0;       ///< of them, copied into override first
    /// When writing failed and the batch was undone: what could not be undone, each a line
    /// naming its file; empty when everything is as it was.
    std::vector<std::string> notUndone;
};
using BatchResult = Outcome<BatchDone>;

/// The folder of the batches under a backup root.
std::filesystem::path batchesFolder(const std::filesystem::path& backupRoot);

/// Writes a plan: refused when any item refuses its edit or no backup root is given; then the
/// backup set under batchesFolder(backupRoot), then each item that changes, in order. On a
/// failure the error names the item and why, and what was written is undone (see the
/// namespace). `command` is kept with the batch as its description when not empty. The game's
/// listing of override follows the copies made. Field edits are written through `files`.
BatchResult applyBatch(GameData& game, const BatchPlan& plan,
                       const std::filesystem::path& backupRoot, std::string_view command = {},
                       FileAccess& files = systemFiles());

/// A batch as its backup set records it.
struct BatchRecord {
    std::string id;
    std::string when; ///< "2027-01-04 14:22:49", local time
    std::string command;
    std::filesystem::path game;
    std::vector<std::string> files; ///< the files written, as UTF-8 paths
    bool restored = false;          ///< put back already (by restoreBatch, or undone)
};

/// The batches kept under a backup root, the newest first. A folder whose record cannot be
/// read is left out.
std::vector<BatchRecord> listBatches(const std::filesystem::path& backupRoot);

/// What restoreBatch did.
struct BatchRestored {
    std::size_t restored = 0; ///< files put back or copies removed
    std::size_t already = 0;  ///< files that were as they were already
};

/// Puts back every file of a batch as it was before it: a file the batch changed gets its old
/// bytes again (whole or not at all), a copy the batch made is removed. Every file is checked
/// first: when one holds neither what the batch wrote nor what it held before (another program
/// changed it since), nothing is restored and the error names it. A batch restored already is
/// refused.
Outcome<BatchRestored> restoreBatch(const std::filesystem::path& backupRoot, std::string_view id);

} // namespace varnholt::game
