#pragma once

// The painting of the program's pictures. The program shows them from image files made by
// varnholt_make_pictures, so that a start costs no painting and the pictures stay the same
// whatever Qt version the program is built with. Needs a QGuiApplication (the banner's
// lettering uses the program's fonts).

#include <QImage>
#include <QSize>

namespace varnholt {

/// The main window's backdrop: 880 x 660 pixels of light, worn parchment with a faint map
/// drawn on it, in 256 colours (an indexed picture, a quarter of the memory of full colour);
/// dark label text reads well anywhere on it.
QImage paintBackdrop();

/// The banner: the program's name lettered on a band, 196 x 31 pixels.
QImage paintBanner();

/// The program's icon, a shield bearing a V, drawn for a size x size pixel square.
QImage paintIcon(int size);

/// The About window's picture: the shield on a scroll, 128 x 150 pixels.
QImage paintAbout();

/// The category picture: the About picture made to fit `box`, keeping its proportions.
QImage paintCategory(const QImage& about, QSize box);

} // namespace varnholt
