#include "editor/tabcontrol.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace varnholt {

TabControl::TabControl(QWidget* parent) : QWidget(parent), mBar(new QTabBar(this)) {
    mBar->setDrawBase(false);
    mBar->setExpanding(true);
    connect(mBar, &QTabBar::currentChanged, this, &TabControl::showCurrent);
}

int TabControl::addPage(QWidget* page, const QString& title) {
    page->setParent(this);
    page->setGeometry(rect());
    mPages.append(page);
    const int index = mBar->addTab(title);
    mBar->raise();
    showCurrent();
    return index;
}

void TabControl::removePage(QWidget* page) {
    const auto index = mPages.indexOf(page);
    if (index < 0)
        return;
    mPages.removeAt(index);
    mBar->removeTab(static_cast<int>(index));
    page->hide();
    showCurrent();
}

bool TabControl::hasPage(const QWidget* page) const {
    return mPages.contains(const_cast<QWidget*>(page));
}

void TabControl::setCurrentPage(QWidget* page) {
    const auto index = mPages.indexOf(page);
    if (index >= 0)
        mBar->setCurrentIndex(static_cast<int>(index));
}

QWidget* TabControl::currentPage() const {
    const int index = mBar->currentIndex();
    return index >= 0 && index < mPages.size() ? mPages[index] : nullptr;
}

void TabControl::showCurrent() {
    const QWidget* current = currentPage();
    for (QWidget* page : std::as_const(mPages))
        page->setVisible(page == current);
}

void TabControl::resizeEvent(QResizeEvent*) {
    mBar->setGeometry(0, 0, width(), mBar->sizeHint().height());
    for (QWidget* page : std::as_const(mPages))
        page->setGeometry(rect());
}

void TabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Opaque, tab row included: the boxes that lie under the tab control must not show
    // through beside or between the tabs.
    painter.fillRect(rect(), palette().window());
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, mBar->height() - 1, 0, 0);
    frame.tabBarSize = mBar->size();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace varnholt
