#include "opendialog/getwindow.h"

#include <QKeyEvent>
#include <QPushButton>

namespace varnholt {

void GetWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->isEnabled()) {
            button->click();
            event->accept();
            return;
        }
        // Nothing else takes Enter: QDialog would look for a default button, and there is none.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace varnholt
