#pragma once

#include <windows.h>

namespace shiftpad {

// Dots per inch as the system scales this per-monitor-aware program. Windows before
// 8.1 and 10 (1607) lack the per-monitor queries; there the system DPI stands in.
int primary_monitor_dpi();
int window_dpi(HWND window);
// The DPI the session started with: the one the stock objects were made for.
int system_dpi();

}  // namespace shiftpad
