#pragma once

// The program's icon as a Windows icon file (.ico), made from the committed icon pictures
// (src/ui/editor/pictures/icon-N.png), so that the desktop and the window title show the same
// picture.

#include <QString>

#include <cstdint>
#include <vector>

namespace varnholt {

/// The sizes in the file, in pixels: 256 is stored as PNG, the smaller ones as bitmaps.
inline constexpr int IconFileSizes[] = {16, 24, 32, 48, 64, 256};

/// The bytes of the icon file made from the icon pictures in `folder`: the 256-pixel picture's
/// PNG file as it is, each smaller one decoded into a bitmap. Empty when a picture cannot be
/// read or has not its size.
std::vector<std::uint8_t> programIconFile(const QString& folder);

} // namespace varnholt
