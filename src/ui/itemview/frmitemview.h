#pragma once

#include "itemview/itemtree.h"
#include "itemview/itemtreemodel.h"

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTreeView;

namespace varnholt {

namespace item {
class GameLookup;
}

class ProblemFixes;
class StructureActions;

/// The whole item in a window of its own beside the main window: every field of the header,
/// the abilities and their effects, and the equipped effects in a tree, editable in place; the
/// raw bytes of the structure selected; and the list of what the game would choke on, each
/// problem selecting the field it concerns. Buttons above the tree and its context menu add,
/// remove, copy and move effects and abilities, and undo and redo every edit.
class frmItemView final : public QWidget {
    Q_OBJECT

public:
    explicit frmItemView(QWidget* parent = nullptr);
    ~frmItemView() override;

    ItemTreeModel& model() { return *mModel; }
    StructureActions& structure() { return *mStructure; }
    ProblemFixes& problemFixes() { return *mFixes; }

    /// Shows an item from the bytes of its file; `readOnly` shows it without edits.
    void showItem(std::vector<std::uint8_t> bytes, bool readOnly);
    /// Shows no item; `why` (when not empty) says why, in the window's status line.
    void clearItem(const QString& why = {});
    /// The item was saved and its file now holds `bytes`.
    void fileSaved(std::vector<std::uint8_t> bytes);
    /// The game whose names, texts and pictures are shown, and which the problem list asks;
    /// `lookup` may be null (no game).
    void setGame(ItemViewGame game, std::unique_ptr<item::GameLookup> lookup);
    /// Selects the row of an address ("Price", "ability[2].effect[1]") and shows it; false
    /// when the item has no such field.
    bool selectField(const QString& address);

    ItemTree* treeItem;
    QPlainTextEdit* txtRawBytes;
    QListWidget* lstProblems;
    QLabel* lblViewStatus;

private:
    void showStandingStatus();
    void showProblems();
    void showRawBytes();

    ItemTreeModel* mModel;
    StructureActions* mStructure;
    ProblemFixes* mFixes;
    std::unique_ptr<item::GameLookup> mLookup;
};

} // namespace varnholt
