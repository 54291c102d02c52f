#pragma once

#include <windows.h>

namespace driver {

// Sends `window` of `process` the WM_DPICHANGED that the system sends when the window
// moves to a monitor of `dpi`, suggesting `suggested`. Its lParam points into the
// receiver's memory, so the rectangle is written there first. False when it cannot be.
bool send_dpi_changed(HANDLE process, HWND window, int dpi, const RECT& suggested);

}  // namespace driver
