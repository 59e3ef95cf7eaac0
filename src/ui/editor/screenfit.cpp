#include "editor/screenfit.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace varnholt {

QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize available = screen->availableGeometry().size();
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {available.width() - 2 * border, available.height() - titleBar - 2 * border};
}

void fitOnScreen(QMainWindow& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = roomOnScreen(window);
    if (window.width() <= room.width() && window.height() <= room.height()) {
        window.move(available.center() - window.rect().center());
        return;
    }
    // Scaled larger than the screen: the window takes what the screen has, from its top left
    // corner so that the title bar and the menu show, and the client area scrolls inside it,
    // every control at its place and reachable.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("ClientScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(window.takeCentralWidget());
    window.setCentralWidget(area);
    window.setFixedSize(window.size().boundedTo(room));
    // The position of a window is that of its frame: its title bar starts at the screen's top.
    window.move(available.topLeft());
}

void placeBeside(QWidget& window, const QWidget& beside) {
    const QScreen* screen = beside.screen() ? beside.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.resize(window.size().boundedTo(roomOnScreen(window)));
    const QRect area = screen->availableGeometry();
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize outer(window.width() + 2 * border, window.height() + titleBar + 2 * border);
    const QRect main = beside.frameGeometry();
    const int top = std::clamp(main.top(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - outer.height()));
    QPoint at;
    if (main.right() + 1 + outer.width() <= area.right() + 1)
        at = {main.right() + 1, top};
    else if (main.left() - outer.width() >= area.left())
        at = {main.left() - outer.width(), top};
    else
        at = {std::clamp(main.center().x() - outer.width() / 2, area.left(),
                         std::max(area.left(), area.right() + 1 - outer.width())),
              top};
    window.move(at);
}

void scrollWhenLargerThanScreen(QWidget& window) {
    const QSize room = roomOnScreen(window);
    const QSize size = window.size();
    if (size.width() <= room.width() && size.height() <= room.height())
        return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrolledContent"));
    content->setFixedSize(size);
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const QRect at = child->geometry();
        const bool hidden = child->isHidden();
        child->setParent(content);
        child->setGeometry(at);
        child->setHidden(hidden);
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("ScrolledArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    window.setFixedSize(size.boundedTo(room));
}

} // namespace varnholt
