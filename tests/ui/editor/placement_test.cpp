// Windows of their own open beside the main window where the screen has room, a message box is
// wide enough for its title, and a read-only box looks read only under every style.

#include "editor/itemlock.h"
#include "editor/messages.h"
#include "editor/screenfit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(PlaceBeside, RightElseLeftElseOverTheMainWindow) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect main;       ///< the main window's frame, from the screen's top left
        int expectedLeft; ///< where the placed window's frame starts, from the screen's left
    };
    // A window of 300 x 200 (its frame a little more), beside windows of the sizes below.
    QWidget probe;
    const int border = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int outerWidth = 300 + 2 * border;
    const Case cases[] = {
        {"room to the right", {0, 0, 200, 200}, 200},
        {"room to the left only",
         {area.width() - 200, 0, 200, 200},
         area.width() - 200 - outerWidth},
        {"no room beside", {40, 0, area.width() - 80, 200}, area.width() / 2 - outerWidth / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        main.setGeometry(c.main.translated(area.topLeft()));
        QWidget window(nullptr, Qt::Window);
        window.resize(300, 200);
        placeBeside(window, main);
        EXPECT_NEAR(window.pos().x() - area.left(), c.expectedLeft, 1);
        EXPECT_GE(window.pos().y(), area.top());
    }
}

TEST(PlaceBeside, AWindowLargerThanTheScreenIsMadeToFit) {
    QWidget main;
    main.setGeometry(0, 0, 100, 100);
    QWidget window(nullptr, Qt::Window);
    window.resize(5000, 4000);
    placeBeside(window, main);
    const QSize room = roomOnScreen(window);
    EXPECT_LE(window.width(), room.width());
    EXPECT_LE(window.height(), room.height());
}

TEST(MessageBoxTitle, IsNeverCutOff) {
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("File open error!"));
    box.setText(QStringLiteral("Error!"));
    fitTitle(box);
    box.show();
    const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                          .horizontalAdvance(QStringLiteral("File open error!"));
    EXPECT_GE(box.width(), title + TitleBarExtra);
}

TEST(ReadOnlyLook, EveryStylePaintsTheBoxWithTheWindowsGround) {
    // What the box paints, not only its palette: a style that paints a box's ground with
    // another role than Base would look editable.
    for (const QString& name : QStyleFactory::keys()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QStyle> style(QStyleFactory::create(name));
        ASSERT_NE(style, nullptr);
        QWidget window;
        window.setStyle(style.get());
        auto* box = new QLineEdit(QStringLiteral(" "), &window);
        box->setStyle(style.get());
        box->setGeometry(0, 0, 120, 30);
        showReadOnly(box, true);
        const QImage painted = box->grab().toImage();
        const QColor ground = painted.pixelColor(60, 15);
        EXPECT_EQ(ground, box->palette().color(QPalette::Window))
            << ground.name().toStdString() << " where the window's ground is "
            << box->palette().color(QPalette::Window).name().toStdString();
        EXPECT_NE(ground, QApplication::palette().color(QPalette::Base));
    }
}

} // namespace
} // namespace varnholt
