#include "itemview/itemhistory.h"

#include "itemview/itemtreemodel.h"

namespace varnholt {

namespace {

/// The id QUndoStack merges by: every box edit has it, and mergeWith compares the fields.
constexpr int BoxEditId = 1;

} // namespace

ItemEditCommand::ItemEditCommand(ItemTreeModel& model, ItemState before, ItemState after,
                                 const QString& text, std::optional<std::int64_t> field)
    : QUndoCommand(text), mModel(model), mBefore(std::move(before)), mAfter(std::move(after)),
      mField(field) {}

void ItemEditCommand::undo() { mModel.restore(mBefore); }

void ItemEditCommand::redo() {
    // QUndoStack::push runs redo at once: the edit is already made.
    if (!mPushed) {
        mPushed = true;
        return;
    }
    mModel.restore(mAfter);
}

int ItemEditCommand::id() const { return mField ? BoxEditId : -1; }

bool ItemEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ItemEditCommand*>(other);
    if (!next || !mField || next->mField != mField)
        return false;
    mAfter = next->mAfter;
    return true;
}

} // namespace varnholt
