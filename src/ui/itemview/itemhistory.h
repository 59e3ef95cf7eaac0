#pragma once

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnholt {

class ItemTreeModel;

/// The whole item at one moment of its editing: what an undo goes back to.
struct ItemState {
    /// Which shape the item has: 0 is the shape of the file as read; every effect or ability
    /// added, removed or moved gives a new number (or the file's again, when the bytes are the
    /// file's).
    int shape = 0;
    /// The bytes the shape was written as, before any edit of its fields.
    std::vector<std::uint8_t> base;
    /// The item as the view shows it.
    std::vector<std::uint8_t> current;
    /// What of the file read the shape has no place for, in the core's words.
    std::vector<std::string> dropped;
};

/// One edit of the item, of a field or of its structures, kept as the whole item before and
/// after it: an item is a few kilobytes, and a copy of the whole is the simplest exact undo.
/// The edit has been made when the command is pushed; its first redo does nothing.
class ItemEditCommand final : public QUndoCommand {
public:
    /// `field` is the offset of the field a box edit changed: consecutive edits of one field
    /// merge into one step. Edits without it never merge.
    ItemEditCommand(ItemTreeModel& model, ItemState before, ItemState after, const QString& text,
                    std::optional<std::int64_t> field = std::nullopt);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    ItemTreeModel& mModel;
    ItemState mBefore;
    ItemState mAfter;
    std::optional<std::int64_t> mField;
    bool mPushed = false;
};

} // namespace varnholt
