#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

/// The program's pictures, loaded from the image files compiled into the program. Each is
/// loaded on first use and kept for the rest of the run, so calling these again costs nothing.
namespace varnholt {

/// The main window's backdrop: 880 x 660 pixels of light, worn parchment with a faint map
/// drawn on it; dark label text reads well anywhere on it. A picture of 256 colours, kept as
/// such (a byte a pixel): painting converts only the part it draws.
QImage backgroundPicture();

/// Starts reading the banner and the backdrop, the pictures that take longest to read (the
/// banner needs the JPEG reader loaded), each on a thread of its own, so that the main window
/// finds them ready while it is being built. Optional: without it each picture is read when
/// first needed. Call once, after the application object exists and before the main window
/// is made.
void startReadingPictures();

/// The banner: the program's name lettered on a band, 196 x 31 pixels (2940 x 465 twips).
QPixmap bannerPicture();

/// The program's icon, a shield bearing a V, drawn for each of WindowIconSizes: the sizes
/// title bars, task bars and window switchers draw. The larger pictures are installed for the
/// desktop (and make the Windows icon file); a window does not carry them.
QIcon programIcon();

/// The About window's picture: the shield on a scroll, 128 x 150 pixels.
QPixmap aboutPicture();

/// The picture of the one-handed sword panel: the About picture made to fit, proportions kept,
/// inside CategoryPictureBox.
QPixmap categoryPicture();

/// The inside of the category picture's box: 870 x 870 twips less its frame of 1 pixel.
inline constexpr QSize CategoryPictureBox(56, 56);

/// The sizes, in pixels, the program icon is drawn for.
inline constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

/// The sizes of the program icon its windows carry.
inline constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64, 128};

/// The names of the picture files: in the folder src/ui/editor/pictures, and in the program's
/// resources under ":/pictures/".
namespace pictureFiles {
inline constexpr char Backdrop[] = "backdrop.png";
inline constexpr char Banner[] = "banner.jpg";
inline constexpr char About[] = "about.png";
inline constexpr char Category[] = "category.png";
/// The file of the program icon drawn for a size x size square: "icon-16.png" and so on.
QString icon(int size);
} // namespace pictureFiles

} // namespace varnholt
