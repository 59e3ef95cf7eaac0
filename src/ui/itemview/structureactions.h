#pragma once

#include "itemview/itemtreemodel.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTreeView;
class QWidget;

namespace varnholt {

/// The whole-item view's commands on the item's structures: add, duplicate, delete, move, cut,
/// copy and paste effects; add, duplicate, delete and move abilities; undo and redo. Each acts
/// where the tree's selection is, through the model's reshape, and says in the view's status
/// line what it did or why it did nothing. Effects copied stay for the next item opened, and go
/// to the clipboard as text, one effect a line.
class StructureActions final : public QObject {
    Q_OBJECT

public:
    /// The actions' keys work while the tree has the focus; Undo's and Redo's anywhere in
    /// `window`. The tree's context menu has them all.
    StructureActions(QWidget& window, QTreeView& tree, ItemTreeModel& model, QLabel& status);

    /// The row of buttons above the tree.
    QWidget* buttonRow() const { return mButtons; }
    /// Enables the commands for the item shown: structural ones only where the item's shape can
    /// be changed, with the reason as their tooltip where it cannot.
    void update();

    QAction* mnuAddEffect;
    QAction* mnuDuplicateEffect;
    QAction* mnuDelete;
    QAction* mnuMoveUp;
    QAction* mnuMoveDown;
    QAction* mnuAddAbility;
    QAction* mnuDuplicateAbility;
    QAction* mnuDuplicateAbilityAlone;
    QAction* mnuCut;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* mnuUndo;
    QAction* mnuRedo;

private:
    using Place = ItemTreeModel::Place;

    /// A blank effect, or a copy of the effect selected, before the effect selected or at the
    /// end of the effects selected (the equipped effects when no effect or ability is).
    void addEffect(bool copy);
    void deleteSelected();
    void move(int by);
    /// A blank ability before the one selected (or last); or a copy of the one selected, with
    /// or without its effects, after it.
    void addAbility(bool copy, bool withEffects);
    /// False (after saying why) when no effect is selected or one lies past the end of the
    /// file.
    bool copyEffects();
    void cutEffects();
    void pasteEffects();

    Place current() const;
    /// The places of the rows selected (else of the current row), each once, in the tree's
    /// order; with `ownRows`, only rows that are an effect or an ability themselves.
    std::vector<Place> selected(bool ownRows) const;
    /// Runs a structural edit; false after saying why it changed nothing.
    bool run(const QString& text, const std::function<std::string(item::ItemShape&)>& edit);
    /// After an edit: selects `then` and says what was done.
    void done(const Place& then, const QString& text);
    void select(const Place& place);
    void say(const QString& text);

    QWidget& mWindow;
    QTreeView& mTree;
    ItemTreeModel& mModel;
    QLabel& mStatus;
    QWidget* mButtons;
    QMenu* mContextMenu;
    std::vector<QAction*> mStructural; ///< what changes the shape: off where it cannot change
    /// The effects copied last, as bytes, and the text they were put on the clipboard as: a
    /// paste of that text inserts the bytes themselves.
    std::vector<std::vector<std::uint8_t>> mCopied;
    QString mCopiedText;
};

} // namespace varnholt
