#include "editor/quitwhenshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace varnholt {

namespace {

/// Watches for the first exposure of a window. The exposure is handled (the window painted and
/// put on the screen) after the filter has seen it; the queued quit runs once that is done.
class FirstExposure final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                QCoreApplication::instance()->removeEventFilter(this);
                // exit, not quit: quit would first close the windows, and a window holding an
                // unsaved item asks before it closes.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

void quitWhenShownIfAsked() {
    if (qEnvironmentVariableIntValue("VARNHOLT_QUIT_WHEN_SHOWN") != 1)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstExposure(app));
}

} // namespace varnholt
