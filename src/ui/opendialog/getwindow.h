#pragma once

#include <QDialog>

namespace varnholt {

/// The open dialog's window. The user leaves it only through its buttons: Escape and a close
/// request from outside do nothing, and Enter acts on the focused control alone (on a focused
/// button it presses that button; there is no default button).
class GetWindow : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace varnholt
