#include "editor/statuspanels.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace varnholt {

namespace {

ElidedLabel* panel(QStatusBar* bar, const char* name, int stretch) {
    auto* label = new ElidedLabel;
    label->setObjectName(QString::fromLatin1(name));
    // A long text never widens the window: it is shortened to the room the panel has.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    bar->addWidget(label, stretch);
    return label;
}

} // namespace

void ElidedLabel::setText(const QString& name, const QString& state) {
    mState = state;
    QLabel::setText(name + state);
    // The state takes its room from the other panels, with room for a name shortened to about
    // eight characters before it.
    const int frame = width() - contentsRect().width();
    setMinimumWidth(state.isEmpty() ? 0
                                    : fontMetrics().horizontalAdvance(
                                          QStringLiteral("WWWWWWWW\u2026") + state) +
                                          2 * margin() + frame);
}

void ElidedLabel::setText(const QString& text) { setText(text, {}); }

QRect ElidedLabel::room() const { return contentsRect().adjusted(margin(), 0, -margin(), 0); }

bool ElidedLabel::elided() const {
    return fontMetrics().horizontalAdvance(text()) > room().width();
}

QString ElidedLabel::shownText() const {
    if (!elided())
        return text();
    const QString name = text().left(text().size() - mState.size());
    const int left = room().width() - fontMetrics().horizontalAdvance(mState);
    // A text set through QLabel's own setText has no state of its own.
    if (mState.isEmpty() || !text().endsWith(mState) || left <= 0)
        return fontMetrics().elidedText(text(), Qt::ElideMiddle, room().width());
    return fontMetrics().elidedText(name, Qt::ElideMiddle, left) + mState;
}

QSize ElidedLabel::minimumSizeHint() const {
    return {std::max(1, minimumWidth()), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    if (!elided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, room(), static_cast<int>(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && elided()) {
        const QString own = toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           own.isEmpty() ? text() : text() + QStringLiteral("\n\n") + own, this);
        return true;
    }
    return QLabel::event(event);
}

StatusPanels::StatusPanels(QStatusBar* bar)
    : file(panel(bar, "StatusBar1", 2)), itemName(panel(bar, "StatusItemName", 4)),
      game(panel(bar, "StatusGame", 3)) {}

void StatusPanels::clearItem() {
    file->setText({}, {});
    file->setToolTip({});
    itemName->clear();
    itemName->setToolTip({});
}

} // namespace varnholt
