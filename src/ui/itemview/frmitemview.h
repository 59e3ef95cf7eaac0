#pragma once

#include "itemview/itemtree.h"
#include "itemview/itemtreemodel.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTreeView;

namespace varnholt {

namespace item {
class GameLookup;
}

class KindSetting;
class ProblemFixes;
class StructureActions;

/// The whole item in a window of its own beside the main window: every field of the header,
/// the abilities and their effects, and the equipped effects in a tree, editable in place; the
/// raw bytes of the structure selected; and the list of what the game would choke on, each
/// problem selecting the field it concerns. A line above the tree says which game kind's
/// meanings the effects are read as; without a game in use, for an item that does not tell,
/// the user chooses it there. Buttons above the tree and its context menu add,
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
    /// Where the game kind chosen for effects' meanings is remembered (by default the system's
    /// settings store); the view reads its effects as the kind it holds.
    void useKindSetting(std::unique_ptr<KindSetting> setting);
    /// Selects the row of an address ("Price", "ability[2].effect[1]") and shows it; false
    /// when the item has no such field.
    bool selectField(const QString& address);

    ItemTree* treeItem;
    QPlainTextEdit* txtRawBytes;
    QListWidget* lstProblems;
    QLabel* lblViewStatus;
    /// Which game kind's meanings the effects are read as ("Effects read as …"), shown where
    /// the game in use or the item tells; where neither does, the same words before the combo
    /// of the user's choice take its place.
    QLabel* lblEffectsKind;
    QLabel* lblChooseKind;
    QComboBox* cboEffectsKind;

private:
    void showKind();
    void showStandingStatus();
    void showProblems();
    void showRawBytes();

    ItemTreeModel* mModel;
    StructureActions* mStructure;
    ProblemFixes* mFixes;
    std::unique_ptr<item::GameLookup> mLookup;
    std::unique_ptr<KindSetting> mKindSetting;
};

} // namespace varnholt
