#pragma once

// The program's icon as a Windows icon file (.ico), made from the icon the program paints for
// its windows, so that the desktop and the window title show the same picture.

#include <cstdint>
#include <vector>

namespace varnholt {

/// The sizes in the file, in pixels: 256 is stored as PNG, the smaller ones as bitmaps.
inline constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64, 256};

/// The bytes of the icon file. Needs a QGuiApplication.
std::vector<std::uint8_t> programIconFile();

} // namespace varnholt
