#pragma once

#include <windows.h>

#include "core/form/geometry.h"

namespace shiftpad {

// Dots per inch as the system scales this per-monitor-aware program. Windows before
// 8.1 and 10 (1607) lack the per-monitor queries; there the system DPI stands in.
int primary_monitor_dpi();
int window_dpi(HWND window);
// The DPI the session started with: the one the stock objects were made for.
int system_dpi();
// The system's small icon (title bar, taskbar) at `dpi`: the metric for that DPI where the
// system has it, else the system DPI's metric rescaled.
Size small_icon_size(int dpi);

// GetSystemMetricsForDpi's shape. The lookup is a parameter so that the fallback for
// systems without it can be tested on one that has it.
using SystemMetricForDpi = int(WINAPI*)(int metric, UINT dpi);
// small_icon_size with `metric_for_dpi` standing in for the system's; nullptr where it
// lacks one.
Size small_icon_size(int dpi, SystemMetricForDpi metric_for_dpi);

}  // namespace shiftpad
