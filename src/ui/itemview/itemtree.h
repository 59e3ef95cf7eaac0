#pragma once

#include <QTreeView>

namespace varnholt {

/// The whole item's tree, made for the keyboard: F2 or typing edits the value of the current
/// row whichever column is current, Left and Right move between the columns (and fold and
/// unfold as a tree does where there is no column to move to), and the rows folded open stay
/// open, and the view where it was, when the item is laid out again; an effect opened opens
/// its parameters' parts with it. Icons are drawn as high as
/// a line of its text, so that a row with an icon is as high as every other row.
class ItemTree final : public QTreeView {
    Q_OBJECT

public:
    explicit ItemTree(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    /// The next reset of the model shows the item afresh (a new item): the first level open.
    void showAfresh() { mAfresh = true; }

protected:
    void changeEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void fitIcons();
    void keepLayout();
    void restoreLayout();

    bool mAfresh = true;
    QStringList mExpanded; ///< the addresses of the rows open before a reset
    int mScrolled = 0;
};

} // namespace varnholt
