#include "qtestlite.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>
#include <QWindow>

// Qt Gui's entry points for events from the window system and for shortcuts, which Qt Test
// uses too: exported by Qt Gui, declared in no public header.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

// QEvent lets a class of this name mark an event as coming from the system, as real input does.
class QSpontaneKeyEvent {
public:
    static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

namespace QTest {
namespace {

// Each simulated event is later than the one before by more than any double-click interval, so
// that two clicks are a double click only when asked for.
ulong nextTimestamp() {
    static ulong timestamp = 0;
    timestamp += 5000;
    return timestamp;
}

QString keyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        break;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(static_cast<char16_t>(key - Qt::Key_A + 'a'));
        return QString((modifiers & Qt::ShiftModifier) ? letter.toUpper() : letter);
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(static_cast<char16_t>(key)));
    return {};
}

void sendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             const QString& text) {
    const ulong timestamp = nextTimestamp();
    if (type == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(widget, timestamp, key, modifiers, text, false, 1))
        return;
    QKeyEvent event(type, key, modifiers, text);
    event.setTimestamp(timestamp);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at, ulong timestamp) {
    if (at.isNull())
        at = widget->rect().center();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers,
                      QPointingDevice::primaryPointingDevice());
    event.setTimestamp(timestamp);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

} // namespace

void keyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const QString text = keyText(key, modifiers);
    sendKey(widget, QEvent::KeyPress, key, modifiers, text);
    sendKey(widget, QEvent::KeyRelease, key, modifiers, text);
}

void keyClick(QWidget* widget, char key, Qt::KeyboardModifiers modifiers) {
    const QChar character = QLatin1Char(key);
    int code = character.toUpper().unicode();
    if (key == '\r' || key == '\n')
        code = Qt::Key_Return;
    const QString text =
        (modifiers & (Qt::ControlModifier | Qt::AltModifier)) ? QString() : QString(character);
    sendKey(widget, QEvent::KeyPress, code, modifiers, text);
    sendKey(widget, QEvent::KeyRelease, code, modifiers, text);
}

void keyClicks(QWidget* widget, const QString& text, Qt::KeyboardModifiers modifiers) {
    for (const QChar character : text)
        keyClick(widget, character.toLatin1(), modifiers);
}

void mouseClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                QPoint at) {
    const ulong timestamp = nextTimestamp();
    sendMouse(widget, QEvent::MouseButtonPress, button, modifiers, at, timestamp);
    sendMouse(widget, QEvent::MouseButtonRelease, button, modifiers, at, timestamp);
}

void mouseDClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint at) {
    const ulong timestamp = nextTimestamp();
    sendMouse(widget, QEvent::MouseButtonPress, button, modifiers, at, timestamp);
    sendMouse(widget, QEvent::MouseButtonDblClick, button, modifiers, at, timestamp);
}

void mouseRelease(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                  QPoint at) {
    sendMouse(widget, QEvent::MouseButtonRelease, button, modifiers, at, nextTimestamp());
}

void mouseClick(QWindow* window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                QPoint at) {
    if (at.isNull())
        at = QRect(QPoint(), window->size()).center();
    const QPointF local(at);
    const QPointF global(window->mapToGlobal(at));
    const int timestamp = static_cast<int>(nextTimestamp());
    qt_handleMouseEvent(window, local, global, button, button, QEvent::MouseButtonPress, modifiers,
                        timestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease,
                        modifiers, timestamp);
}

bool qWaitForWindowActive(QWidget* widget, int timeout) {
    return qWaitFor([widget] { return widget->window()->isActiveWindow(); }, timeout);
}

} // namespace QTest
