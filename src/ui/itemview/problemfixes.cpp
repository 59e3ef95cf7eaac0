/*
 * Lists the findings about an item and applies the fix a row carries to the model as one undo
 * step. show() stores each fix in its row's data roles; the button and the context menu both lead
 * to fix(), which reads them back. Both are offered only for a row with a fix while the model
 * takes edits.
 */
#include "itemview/problemfixes.h"

#include "gameitems/itemrules.h"
#include "itemview/itemtreemodel.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>

namespace varnholt {

namespace {

constexpr int FieldRole = Qt::UserRole;      ///< the address of the field a problem concerns
constexpr int FixRole = Qt::UserRole + 1;    ///< the fix: address, value, address, value, …
constexpr int ActionRole = Qt::UserRole + 2; ///< what the fix does, in the rules' words

} // namespace

ProblemFixes::ProblemFixes(QListWidget& list, ItemTreeModel& model, QObject* parent)
    : QObject(parent), mList(list), mModel(model), mButton(new QPushButton(QStringLiteral("Fix"))) {
    mButton->setObjectName(QStringLiteral("btnFixProblem"));
    mButton->setEnabled(false);
    mList.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&mList, &QListWidget::currentItemChanged, this, [this] { updateButton(); });
    connect(&mList, &QWidget::customContextMenuRequested, this, &ProblemFixes::showMenu);
    connect(mButton, &QPushButton::clicked, this, [this] { fix(mList.currentItem()); });
}

void ProblemFixes::show(const std::vector<item::Finding>& findings) {
    mList.clear();
    for (const item::Finding& finding : findings) {
        const item::Problem& problem = finding.problem;
        // Giving the list as parent appends the row and hands its ownership to the list.
        auto* row = new QListWidgetItem(QString::fromStdString(problem.field + ": " + problem.text),
                                        &mList);
        row->setData(FieldRole, QString::fromStdString(problem.field));
        // FixRole stays unset here, so it reads back as an empty list, which is how the other
        // methods know a row without a fix.
        if (finding.fix.empty())
            continue;
        QStringList fix;
        for (const item::FieldChange& change : finding.fix)
            fix << QString::fromStdString(change.address) << QString::fromStdString(change.value);
        row->setData(FixRole, fix);
        const QString action =
            QString::fromUtf8(item::itemRule(finding.rule).fix.data(),
                              static_cast<qsizetype>(item::itemRule(finding.rule).fix.size()));
        row->setData(ActionRole, action);
        row->setToolTip(QStringLiteral("Fix: %1").arg(action));
    }
    // Roles set on a row do not signal a change of the current row, so the button is brought up to
    // date by hand.
    updateButton();
}

bool ProblemFixes::fix(QListWidgetItem* row) {
    if (!row || mModel.readOnly())
        return false;
    // The list is shown anew by the first edit: what the row holds is taken first.
    const QStringList fix = row->data(FixRole).toStringList();
    const QString action = row->data(ActionRole).toString();
    if (fix.isEmpty())
        return false;
    QUndoStack& history = mModel.history();
    // The model puts each edit on the history as a step of its own; the macro joins them so that
    // one undo takes back the whole fix.
    history.beginMacro(QStringLiteral("Fix: %1").arg(action));
    bool done = true;
    // Takes the strings in pairs and stops at the first refusal: four strings give k = 0 and k =
    // 2, two changes.
    for (qsizetype k = 0; done && k + 1 < fix.size(); k += 2) {
        const QModelIndex value =
            mModel.indexOf(fix[k]).siblingAtColumn(ItemTreeModel::ValueColumn);
        // An address the item lacks gives an invalid index, which counts as a failure without an
        // edit being tried.
        done = value.isValid() && mModel.setData(value, fix[k + 1]);
    }
    history.endMacro();
    // If the second of two changes is refused, the first is already made, so the macro is undone
    // as a whole. The text is compared first so that a step of another name is not undone.
    if (!done && history.canUndo() && history.undoText() == QStringLiteral("Fix: %1").arg(action))
        history.undo();
    return done;
}

void ProblemFixes::updateButton() {
    const QListWidgetItem* row = mList.currentItem();
    mButton->setEnabled(row && !row->data(FixRole).toStringList().isEmpty() && !mModel.readOnly());
    mButton->setToolTip(row ? row->toolTip() : QString());
}

void ProblemFixes::showMenu(const QPoint& at) {
    QListWidgetItem* row = mList.itemAt(at);
    if (!row || row->data(FixRole).toStringList().isEmpty() || mModel.readOnly())
        return;
    QMenu menu(&mList);
    QAction* action =
        menu.addAction(QStringLiteral("Fix: %1").arg(row->data(ActionRole).toString()));
    // The position is in the viewport's coordinates, so the viewport maps it. A menu closed
    // without a choice returns null, which does not equal the action.
    if (menu.exec(mList.viewport()->mapToGlobal(at)) == action)
        fix(row);
}

} // namespace varnholt
