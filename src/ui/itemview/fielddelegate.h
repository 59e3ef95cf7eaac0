#pragma once

#include <QStyledItemDelegate>

namespace varnholt {

/// Edits a value of the item view: a list of the named values for an enumeration (a number
/// may still be typed), a line for everything else. The model checks the text against the
/// field's width and range and refuses what does not fit.
class FieldDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

} // namespace varnholt
