// The baseline of the start-up benchmark: a bare Qt main window of the editor's size, with a
// menu bar and a status bar and nothing else, started the way the editor starts. With
// VARNHOLT_QUIT_WHEN_SHOWN=1 it ends once its window has been shown, as the editor does.

#include "editor/quitwhenshown.h"
#include "editor/twips.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    varnholt::quitWhenShownIfAsked();

    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    for (const char* caption : {"&Open", "&Save", "&Close"})
        file->addAction(QString::fromLatin1(caption));
    file->addSeparator();
    file->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addAction(QStringLiteral("&About"));
    // The editor's client area: 10620 x 8100 twips, of which the status bar takes 255.
    auto* client = new QWidget;
    client->setFixedSize(varnholt::twips::size(10620, 8100 - 255));
    window.setCentralWidget(client);
    window.statusBar()->setFixedHeight(varnholt::twips::px(255));
    window.statusBar()->addWidget(new QLabel, 1);
    window.show();
    return QApplication::exec();
}
