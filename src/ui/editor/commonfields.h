#pragma once

#include "item/itemdocument.h"

#include <QObject>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace varnholt {

/// The left column of the main window: banner, value, lore, the four icon combo boxes with
/// their labels, and the hint shown where no category panel is.
class CommonFields : public QObject {
    Q_OBJECT

public:
    /// Builds the controls on the window's client area.
    explicit CommonFields(QWidget* client);

    QLineEdit* txtCost;
    QLineEdit* TxtLore;
    QComboBox* txtInvenPic;
    QComboBox* txtRCPic;
    QComboBox* txtStorPic;
    QComboBox* txtQuickSPic;
    QLabel* Label31; ///< "Quick-Slot:"
    QLabel* Label53; ///< the hint under the category panels

    /// Shows the document's icon names, value and lore, as a load does.
    void show(const ItemDocument& doc);
    /// Empties the boxes, as Close does.
    void clear();
    /// Takes the four icon names into the document's slots, as Save does.
    void collectIcons(ItemDocument& doc) const;
};

} // namespace varnholt
