#pragma once

namespace varnholt {

/// When the environment variable VARNHOLT_QUIT_WHEN_SHOWN is 1, ends the program's event loop
/// as soon as a window has been shown and painted for the first time, so that a start-up
/// benchmark can time the whole process from launch to a visible window. Otherwise does
/// nothing. Call after the application object exists and before its event loop runs.
void quitWhenShownIfAsked();

} // namespace varnholt
