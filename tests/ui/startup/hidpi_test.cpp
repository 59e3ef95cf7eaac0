// The main window on a screen too small for it at the scale it is shown: run with
// QT_SCALE_FACTOR=2 on the offscreen platform, whose screen (800 x 600 pixels) then holds
// 400 x 300 of the window's units.

#include "about/frmabout.h"
#include "editor/frmmain.h"
#include "editor/screenfit.h"
#include "gamebrowser/frmgameitems.h"
#include "opendialog/frmget.h"
#include "session/gameicons.h"
#include "support/scriptedmessages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(ScaledWindow, FitsTheScreenAndEveryControlStaysReachable) {
    ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("2")) << "run with QT_SCALE_FACTOR=2";
    test::ScriptedMessages messages;
    frmMain window(messages, [] { return std::string(); });
    window.show();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(available.height(), 560) << "the screen is meant to be too small for the window";

    // The window stands inside the screen, its title bar and menu on it.
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " outside the screen " << available.width() << "x"
        << available.height();
    EXPECT_GT(window.geometry().top(), available.top()) << "no room for the title bar";
    EXPECT_TRUE(window.menuBar()->isVisible());
    EXPECT_TRUE(window.statusBar()->isVisible());

    // The client area keeps its size and scrolls to its far corner.
    auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
    ASSERT_NE(area, nullptr);
    QWidget* client = area->widget();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(708, 523));
    QLineEdit* cost = client->findChild<QLineEdit*>(QStringLiteral("txtCost"));
    ASSERT_NE(cost, nullptr);
    for (QWidget* control : client->findChildren<QWidget*>()) {
        if (control->parentWidget() != client || control->isHidden())
            continue;
        area->ensureWidgetVisible(control, 0, 0);
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(area->viewport()->rect().intersects(shown))
            << control->objectName().toStdString() << " cannot be scrolled to";
    }
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}

/// Whether a shown window stands inside the screen's available area, title bar included.
void expectOnScreen(QWidget& window) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << window.objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " "
        << frame.width() << "x" << frame.height() << " outside the screen " << available.width()
        << "x" << available.height();
}

TEST(ScaledWindow, DialogsFitTheScreenToo) {
    // The About window, laid out by positions, scrolls when larger than the screen.
    frmAbout about(nullptr);
    const QSize designed = about.size();
    scrollWhenLargerThanScreen(about);
    about.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    about.show();
    expectOnScreen(about);
    auto* area = about.findChild<QScrollArea*>(QStringLiteral("ScrolledArea"));
    ASSERT_NE(area, nullptr) << "the About window fits: make the screen smaller";
    EXPECT_EQ(area->widget()->size(), designed);
    EXPECT_NE(about.findChild<QWidget*>(QStringLiteral("cmdOK")), nullptr);

    // The open dialog fits as it is.
    ItemDocument doc;
    test::ScriptedMessages messages;
    frmGet get(doc, messages);
    QDialog* window = (get.txtGetFile(), get.window());
    window->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    window->show();
    expectOnScreen(*window);

    // The list of the game's items takes at most the screen.
    GameIcons icons(nullptr);
    frmGameItems items(nullptr, icons, messages);
    items.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    items.show();
    expectOnScreen(items);
}

} // namespace
} // namespace varnholt
