#include "editor/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace varnholt {

void fitTitle(QMessageBox& box) {
    // The box is as wide as its text needs; a title longer than a short text would be cut off
    // in the title bar. Room for the title, the window's icon and its buttons.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int needed = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                           .horizontalAdvance(box.windowTitle()) +
                       TitleBarExtra;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

Message::Answer MessageBoxes::show(QWidget* owner, const Message& message) {
    QMessageBox box(owner);
    box.setWindowTitle(message.title);
    box.setText(message.prompt);
    switch (message.icon) {
    case Message::Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Message::Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Message::Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (message.buttons == Message::Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultButton == Message::Answer::Yes ? QMessageBox::Yes
                                                                           : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    fitTitle(box);
    box.setWindowModality(Qt::ApplicationModal);
    const int chosen = box.exec();
    if (message.buttons == Message::Buttons::Ok)
        return Message::Answer::Ok;
    return chosen == QMessageBox::Yes ? Message::Answer::Yes : Message::Answer::No;
}

QString MessageBoxes::chooseFolder(QWidget* owner, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(owner, title, start);
}

QString MessageBoxes::chooseSaveFile(QWidget* owner, const QString& title, const QString& start,
                                     const QString& filter, const QString& suffix) {
    const QFileInfo startFile(start);
    QFileDialog dialog(owner, title, startFile.absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Whether to replace a file is asked as every other question is.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(startFile.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace varnholt
