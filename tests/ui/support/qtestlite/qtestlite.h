#pragma once

// The part of Qt Test's event simulation that the window tests use, for a Qt built without its
// test library (the Windows build). Events go to the widget as Qt Test sends them: a key press
// is first offered as a shortcut, key and mouse events are marked as coming from the system, and
// a click on a window goes through the window system's own entry point.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPoint>
#include <QString>
#include <QThread>

class QWidget;
class QWindow;

namespace QTest {

/// Presses and releases `key` on `widget`.
void keyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// Presses and releases the key that types `key` on `widget`.
void keyClick(QWidget* widget, char key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// Types `text` on `widget`, one key at a time.
void keyClicks(QWidget* widget, const QString& text,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

/// Presses and releases `button` at `at` (the widget's centre when null).
void mouseClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {},
                QPoint at = QPoint());
/// The second click of a double click: a press and the double click; the button stays down.
void mouseDClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {},
                 QPoint at = QPoint());
/// Releases `button` at `at`.
void mouseRelease(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {},
                  QPoint at = QPoint());
/// Presses and releases `button` at `at` in `window`, through the window system's events.
void mouseClick(QWindow* window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {},
                QPoint at = QPoint());

/// Processes events until `done()` holds or `timeout` milliseconds passed; whether it held.
template <typename Predicate> bool qWaitFor(Predicate done, int timeout = 5000) {
    const QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

/// Waits until `widget`'s window is the active one.
bool qWaitForWindowActive(QWidget* widget, int timeout = 5000);

} // namespace QTest
