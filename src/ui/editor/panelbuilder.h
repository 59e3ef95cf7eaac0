#pragma once

#include "item/numberfields.h"

#include <QHash>
#include <QString>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace varnholt {

/// Builds one category frame and its controls at the places the window layout gives, in twips
/// relative to the frame. Each number box is registered with the name of the field it edits,
/// as a refused value is reported under.
/// A number box of a frame and the document field it edits.
struct PanelBox {
    QWidget* widget;
    FieldId field;
};

class PanelBuilder {
public:
    /// Makes the frame, hidden, at its place on the client area (720, 4680; 4335 wide). The
    /// number boxes made are added to `boxes`, with the fields they edit.
    PanelBuilder(QWidget* client, const QString& name, const QString& caption, int height,
                 QHash<const QWidget*, QString>& fieldNames, std::vector<PanelBox>& boxes);

    QGroupBox* frame() const { return mFrame; }

    QLabel* label(const QString& text, int left, int top, int width,
                  Qt::Alignment alignment = Qt::AlignLeft);
    /// A text box for a number, 285 high.
    QLineEdit* box(const QString& name, FieldId id, const QString& field, int left, int top,
                   int width = 615);
    /// The editable dice-sides combo box, 735 x 315: the usual sides are listed, any number may
    /// be typed.
    QComboBox* sidesBox(const QString& name, FieldId id, const QString& field, int left, int top);
    /// A centred, wrapped note.
    QLabel* note(const QString& text, int left, int top, int width, int height);

private:
    QGroupBox* mFrame;
    QHash<const QWidget*, QString>& mFieldNames;
    std::vector<PanelBox>& mBoxes;
};

} // namespace varnholt
