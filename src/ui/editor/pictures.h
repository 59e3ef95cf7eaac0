#pragma once

#include <QIcon>
#include <QPixmap>

/// The program's pictures, painted by the program itself. Each is made on first use and kept
/// for the rest of the run, so calling these again costs nothing.
namespace varnholt {

/// The main window's backdrop: 880 x 660 pixels of light, worn parchment with a faint map
/// drawn on it; dark label text reads well anywhere on it.
QPixmap backgroundPicture();

/// The banner: the program's name lettered on a band, 196 x 31 pixels (2940 x 465 twips).
QPixmap bannerPicture();

/// The program's icon, a shield bearing a V, drawn for each usual size.
QIcon programIcon();

/// The About window's picture: the shield on a scroll, 128 x 150 pixels.
QPixmap aboutPicture();

} // namespace varnholt
