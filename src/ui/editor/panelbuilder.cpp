#include "editor/panelbuilder.h"

#include "editor/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

namespace varnholt {

namespace {

QFont sansSerif(qreal points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

/// The program's control font. Set on the boxes explicitly, so that they do not take the
/// caption's large bold font from their frame.
QFont boxFont() {
    QFont font = QApplication::font();
    font.setBold(false);
    font.setItalic(false);
    return font;
}

/// The dice-sides box. Made read only, its list no longer opens and its text cannot be typed
/// over, as a read-only text box's.
class SidesBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        if (!lineEdit()->isReadOnly())
            QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (lineEdit()->isReadOnly() &&
            (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
             event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown))
            return;
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        if (!lineEdit()->isReadOnly())
            QComboBox::wheelEvent(event);
    }
};

} // namespace

PanelBuilder::PanelBuilder(QWidget* client, const QString& name, const QString& caption, int height,
                           QHash<const QWidget*, QString>& fieldNames, std::vector<PanelBox>& boxes)
    : mFrame(new QGroupBox(caption, client)), mFieldNames(fieldNames), mBoxes(boxes) {
    mFrame->setObjectName(name);
    mFrame->setFont(sansSerif(12, true));
    // The frame is opaque: it covers the hint that lies under it.
    mFrame->setAutoFillBackground(true);
    mFrame->setGeometry(twips::rect(720, 4680, 4335, height));
    mFrame->hide();
}

QLabel* PanelBuilder::label(const QString& text, int left, int top, int width,
                            Qt::Alignment alignment) {
    auto* l = new QLabel(text, mFrame);
    l->setFont(sansSerif(9.75, true));
    l->setAlignment(alignment | Qt::AlignTop);
    l->setGeometry(twips::rect(left, top, width, 255));
    return l;
}

QLineEdit* PanelBuilder::box(const QString& name, FieldId id, const QString& field, int left,
                             int top, int width) {
    auto* b = new QLineEdit(mFrame);
    b->setObjectName(name);
    b->setFont(boxFont());
    b->setGeometry(twips::rect(left, top, width, 285));
    mFieldNames.insert(b, field);
    mBoxes.push_back({b, id});
    return b;
}

QComboBox* PanelBuilder::sidesBox(const QString& name, FieldId id, const QString& field, int left,
                                  int top) {
    auto* b = new SidesBox(mFrame);
    b->setObjectName(name);
    b->setFont(boxFont());
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    // Typing "1" must give 1, not be completed to "10" from the list.
    b->setCompleter(nullptr);
    b->addItems({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8"),
                 QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("20")});
    b->setCurrentIndex(-1);
    b->setGeometry(twips::rect(left, top, 735, 315));
    mFieldNames.insert(b, field);
    mBoxes.push_back({b, id});
    return b;
}

QLabel* PanelBuilder::note(const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, mFrame);
    l->setFont(sansSerif(9.75, true));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setGeometry(twips::rect(left, top, width, height));
    return l;
}

} // namespace varnholt
