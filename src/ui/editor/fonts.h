#pragma once

namespace varnholt {

/// Maps the window layouts' fonts to installed ones with the same metrics: "MS Sans Serif"
/// to Liberation Sans, "Times New Roman" to Liberation Serif (where the system has no such
/// font of its own). Call once after the application object exists.
void installFontSubstitutes();

/// Makes "MS Sans Serif" 8.25 the font of every control that sets none of its own, as the
/// window layouts assume.
void applyProgramFont();

} // namespace varnholt
