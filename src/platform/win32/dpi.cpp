/*
 * Answers DPI questions for the primary monitor, a window and the small icon size. Each
 * per-monitor system function is looked up by name once, the first time its caller runs, and kept
 * in a function-local static. Where a function is absent or its answer unusable, the session's
 * screen DPI from system_dpi stands in.
 */
#include "platform/win32/dpi.h"

#include "core/rules/dpi_scaling.h"

namespace shiftpad {
namespace {

// Looked up at run time, so that the program still starts where they are missing.
template <typename Function>
Function system_function(const wchar_t* module, const char* name) {
  // A module the process already has loaded is used as it is. Otherwise it is loaded from the
  // system directory only.
  HMODULE library = GetModuleHandleW(module);
  if (library == nullptr) {
    library = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  if (library == nullptr) {
    return nullptr;
  }
  // FARPROC is the generic function pointer that GetProcAddress must return.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

}  // namespace

int system_dpi() {
  HDC screen = GetDC(nullptr);
  // LOGPIXELSY of the whole screen's device context, which is released before returning.
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int primary_monitor_dpi() {
  static const auto get_dpi_for_monitor =
      system_function<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  // The fallback covers both a missing function and a failed call. The point (0,0) with
  // MONITOR_DEFAULTTOPRIMARY names the primary monitor.
  if (get_dpi_for_monitor != nullptr &&
      SUCCEEDED(get_dpi_for_monitor(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY),
                                    kEffectiveDpi, &dpi_x, &dpi_y))) {
    // Only the vertical DPI is returned, matching LOGPIXELSY in the fallback.
    return static_cast<int>(dpi_y);
  }
  return system_dpi();
}

int window_dpi(HWND window) {
  static const auto get_dpi_for_window =
      system_function<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
  if (get_dpi_for_window != nullptr) {
    // A zero answer, as for a handle that names no window, falls through to the system DPI.
    if (const UINT dpi = get_dpi_for_window(window); dpi != 0) {
      return static_cast<int>(dpi);
    }
  }
  return system_dpi();
}

Size small_icon_size(int dpi) {
  static const auto get_system_metrics_for_dpi =
      system_function<SystemMetricForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
  // Passes the looked-up function, which is nullptr where user32 lacks it.
  return small_icon_size(dpi, get_system_metrics_for_dpi);
}

Size small_icon_size(int dpi, SystemMetricForDpi metric_for_dpi) {
  if (metric_for_dpi != nullptr) {
    const int width = metric_for_dpi(SM_CXSMICON, static_cast<UINT>(dpi));
    const int height = metric_for_dpi(SM_CYSMICON, static_cast<UINT>(dpi));
    // A non-positive metric for either side is not trusted, and the fallback is used.
    if (width > 0 && height > 0) {
      return {width, height};
    }
  }
  // The plain metrics are for the session's DPI, so they are converted from system_dpi() to `dpi`.
  return rescale(Size{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}, system_dpi(),
                 dpi);
}

}  // namespace shiftpad
