#pragma once

#include <QSize>

class QMainWindow;
class QWidget;

namespace varnholt {

/// The size a window may take on the primary screen: its available area without the title bar
/// and the border the window system adds around a window.
QSize roomOnScreen(const QWidget& window);

/// A window of fixed size whose controls stand at fixed positions: when it is larger than the
/// room on the screen (a high scale on a small screen), its controls move as they stand into a
/// scrolling area and the window takes the room there is, so that its title bar shows and every
/// control can be reached. Nothing changes when it fits.
void scrollWhenLargerThanScreen(QWidget& window);

/// Places a main window on the screen: centred when it fits, else filling the screen from its
/// top left corner with its client area scrolling inside.
void fitOnScreen(QMainWindow& window);

/// Places a window of its own beside another (a view of the item beside the main window): to
/// its right where the screen has room, else to its left, else over it; at most as large as
/// the room on the screen, and wholly on the screen.
void placeBeside(QWidget& window, const QWidget& beside);

} // namespace varnholt
