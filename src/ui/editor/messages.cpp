#include "editor/messages.h"

#include <QFileDialog>
#include <QMessageBox>

namespace varnholt {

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
    box.setWindowModality(Qt::ApplicationModal);
    const int chosen = box.exec();
    if (message.buttons == Message::Buttons::Ok)
        return Message::Answer::Ok;
    return chosen == QMessageBox::Yes ? Message::Answer::Yes : Message::Answer::No;
}

QString MessageBoxes::chooseFolder(QWidget* owner, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(owner, title, start);
}

} // namespace varnholt
