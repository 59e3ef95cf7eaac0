#pragma once

#include <QDialog>

class QLabel;

namespace varnholt {

/// The About window: the program's name, its version, a picture, the credits and a usage
/// notice. It exists only while it is shown; each showing loads it afresh.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner = nullptr);

    /// Loads the window, shows it modally over owner and unloads it when it is closed (OK,
    /// Enter, Escape or the close button).
    static void showModal(QWidget* owner);

private:
    void Form_Load();
    void cmdOK_Click();

    QLabel* mLblversion = nullptr;
};

} // namespace varnholt
