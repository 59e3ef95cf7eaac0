#pragma once

#include "gameitems/itemproblems.h"

#include <QObject>

#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace varnholt {

class ItemTreeModel;

/// The problem list of the whole item and its Fix action: each problem a row that selects the
/// field it concerns; a problem whose rule has a sound fix is fixed from the row's context menu
/// or the Fix button, its fields set through the view's model as one step of its undo history.
class ProblemFixes final : public QObject {
    Q_OBJECT

public:
    ProblemFixes(QListWidget& list, ItemTreeModel& model, QObject* parent = nullptr);

    /// The Fix button, for the window to place; it fixes the current problem.
    QPushButton* button() const { return mButton; }
    /// Shows the findings as the list's rows.
    void show(const std::vector<item::Finding>& findings);
    /// Fixes the problem of a row; false when it has no fix, or the model refused an edit (then
    /// nothing of the fix is left).
    bool fix(QListWidgetItem* row);

private:
    void updateButton();
    void showMenu(const QPoint& at);

    QListWidget& mList;
    ItemTreeModel& mModel;
    QPushButton* mButton;
};

} // namespace varnholt
