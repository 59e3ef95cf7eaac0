#include "itemview/fielddelegate.h"

#include "itemview/itemtreemodel.h"

#include "item/fieldvalues.h"

#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLineEdit>
#include <QValidator>

namespace varnholt {

namespace {

/// Takes, as it is typed, only what the field can hold: a name or text within the field's width,
/// a number within its range. A number being begun ("-", "0x") and a name of a value being typed
/// are let through, to be judged when the edit ends.
class FieldValidator final : public QValidator {
public:
    FieldValidator(const item::FieldRow& row, QObject* parent) : QValidator(parent), mRow(row) {}

    State validate(QString& input, int&) const override {
        if (item::parseValue(mRow, input.toStdString()).ok())
            return Acceptable;
        using item::FieldKind;
        switch (mRow.kind) {
        case FieldKind::Resource:
        case FieldKind::TwoChars:
        case FieldKind::Text:
            return Invalid;
        default:
            break;
        }
        const QString t = input.trimmed();
        if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+") ||
            t.compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0)
            return Intermediate;
        // Names of values, bits or effects, or "none", are judged once typed whole.
        bool named = false;
        for (const QChar c : t)
            named =
                named || (c.isLetter() && !t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive));
        return named && mRow.kind != FieldKind::Unsigned && mRow.kind != FieldKind::Signed
                   ? Intermediate
                   : Invalid;
    }

private:
    const item::FieldRow& mRow;
};

} // namespace

QWidget* FieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // The list of a resource's values names each resource of the game: the first such list
    // reads their files, which may take a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList choices = index.data(ItemTreeModel::ChoicesRole).toStringList();
    QGuiApplication::restoreOverrideCursor();
    if (choices.isEmpty()) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const auto* items = qobject_cast<const ItemTreeModel*>(index.model());
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && items)
            if (const item::FieldRow* row = items->fieldOf(index))
                line->setValidator(new FieldValidator(*row, line));
        return editor;
    }
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(choices);
    // In a list of the game's resources a name typed anywhere in an entry finds it: a spell by
    // its name in the game as well as by its own.
    const auto* items = qobject_cast<const ItemTreeModel*>(index.model());
    if (items && items->listsResources(index)) {
        combo->completer()->setFilterMode(Qt::MatchContains);
        combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    }
    return combo;
}

void FieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString value = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The named value when the field holds one, else its number as it stands.
        const int named = combo->findText(value + QStringLiteral(" ("), Qt::MatchStartsWith);
        if (named >= 0)
            combo->setCurrentIndex(named);
        else
            combo->setEditText(value);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText());
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace varnholt
