#pragma once

#include "base/outcome.h"
#include "editor/messages.h"
#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <filesystem>
#include <vector>

class QWidget;

namespace varnholt {

class ItemTreeModel;

/// What a save of an item in a new layout did: the kind of its outcome.
enum class NewLayoutStatus {
    Saved,    ///< the file holds the new layout
    Declined, ///< the user answered No to a question; nothing was written
    Failed,   ///< refused or failed, as told; nothing was written
};

/// What a save of an item in a new layout leaves.
struct NewLayoutSaved {
    /// The window's fields that lie past the end of the new file and were not written.
    std::vector<FieldId> skipped;
    /// The backup of the file made by this save; empty when none was made.
    std::filesystem::path backup;
};

/// What a save of an item in a new layout did: its kind, what it leaves, and why it failed.
using NewLayoutSave = Outcome<NewLayoutSaved, NewLayoutStatus>;

/// Saves an item whose effects or abilities were added, removed or moved: the one save that
/// writes a file anew. The window's fields, already taken from the boxes into `doc`, are written
/// into a copy of the view's bytes in memory and the view's own edits applied; the shape of the
/// result is then written whole in place of the file by the core, after a backup of the file
/// when `makeBackup`. Bytes of the file that the new layout has no place for are listed first
/// with a question (No keeps everything as it was), and so is a save without a backup where no
/// folder for backups is known. Every refusal and failure is told through
/// `messages`, and nothing is written then.
NewLayoutSave saveNewLayout(QWidget* owner, Messages& messages, ItemDocument& doc,
                            const ItemTreeModel& model, bool makeBackup);

} // namespace varnholt
