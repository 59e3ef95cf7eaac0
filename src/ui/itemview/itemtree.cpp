#include "itemview/itemtree.h"

#include "itemview/itemtreemodel.h"

#include <QEvent>
#include <QScrollBar>

#include <functional>

namespace varnholt {

ItemTree::ItemTree(QWidget* parent) : QTreeView(parent) {
    fitIcons();
    // An effect opened shows what its parameters mean: their parts' rows open with it.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        const auto* items = qobject_cast<const ItemTreeModel*>(model());
        if (!items || items->placeOf(index).what != ItemTreeModel::Place::What::Effect)
            return;
        for (int row = 0; row < items->rowCount(index); ++row)
            if (const QModelIndex field = items->index(row, 0, index); items->hasParts(field))
                expand(field);
    });
}

void ItemTree::fitIcons() {
    // The rows are of one height, a line of text: a taller picture would be cut to a sliver.
    const int line = fontMetrics().height();
    setIconSize(QSize(line, line));
}

void ItemTree::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitIcons();
}

void ItemTree::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    // After the view's own handling of the reset, which folds every row.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ItemTree::keepLayout);
    connect(model, &QAbstractItemModel::modelReset, this, &ItemTree::restoreLayout);
}

bool ItemTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the value is ever edited: a key pressed on the field's name edits its value.
    const QModelIndex value =
        index.isValid() ? index.siblingAtColumn(ItemTreeModel::ValueColumn) : index;
    if (value != index && trigger != NoEditTriggers && trigger != CurrentChanged &&
        (model()->flags(value) & Qt::ItemIsEditable)) {
        setCurrentIndex(value);
        return QTreeView::edit(value, trigger, event);
    }
    return QTreeView::edit(index, trigger, event);
}

QModelIndex ItemTree::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && (cursorAction == MoveRight || cursorAction == MoveLeft)) {
        const bool hasChildren = model()->hasChildren(current.siblingAtColumn(0));
        const int column = current.column();
        // Right opens a closed row from its first column; otherwise it moves a column on.
        if (cursorAction == MoveRight && !(column == 0 && hasChildren && !isExpanded(current)) &&
            column + 1 < model()->columnCount(current.parent()))
            return current.siblingAtColumn(column + 1);
        if (cursorAction == MoveLeft && column > 0)
            return current.siblingAtColumn(column - 1);
    }
    return QTreeView::moveCursor(cursorAction, modifiers);
}

void ItemTree::keepLayout() {
    mExpanded.clear();
    mScrolled = verticalScrollBar()->value();
    if (mAfresh || !model())
        return;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model()->rowCount(parent); ++row) {
            const QModelIndex index = model()->index(row, 0, parent);
            if (isExpanded(index)) {
                mExpanded.append(index.data(ItemTreeModel::AddressRole).toString());
                walk(index);
            }
        }
    };
    walk({});
}

void ItemTree::restoreLayout() {
    expandToDepth(0);
    if (mAfresh) {
        mAfresh = false;
        return;
    }
    const auto* items = qobject_cast<const ItemTreeModel*>(model());
    if (!items)
        return;
    for (const QString& address : std::as_const(mExpanded))
        if (const QModelIndex index = items->indexOf(address); index.isValid())
            expand(index);
    verticalScrollBar()->setValue(mScrolled);
}

} // namespace varnholt
