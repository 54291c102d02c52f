/*
 * Implements the platform layer for Windows around one MainWindow, which it owns through a
 * unique_ptr. Every window call goes to that object when it exists; otherwise the call does
 * nothing or returns an empty text or no focus. create_window registers the classes and builds the
 * window. destroy_window takes down the native window, but the object remains until release_window
 * drops it. The message loop offers each message to the window's key hook before it translates and
 * dispatches it.
 */
#include "platform/win32/win32_platform_layer.h"

#include <cstdlib>
#include <string>

#include "core/rules/device_pixels.h"
#include "core/rules/dpi_scaling.h"
#include "platform/win32/dpi.h"
#include "platform/win32/wide_text.h"

namespace shiftpad {
namespace {

// SM_CXSCREEN and SM_CYSCREEN: the primary monitor, not its work area.
Size primary_screen_pixels() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

Win32PlatformLayer::Win32PlatformLayer(HINSTANCE instance, LinkShell& link_shell)
    : instance_(instance), link_shell_(link_shell) {}

PrimaryScreen Win32PlatformLayer::primary_screen() {
  // Device DPI is the primary monitor's and logical DPI is the form's, which lets the core scale
  // the form's pixels to the device.
  return {primary_screen_pixels(), {.logical_dpi = kFormDpi, .device_dpi = primary_monitor_dpi()}};
}

bool Win32PlatformLayer::create_window(const WindowForm& form, Rect device_outer,
                                       NativeEvents& events) {
  // register_classes also succeeds when the classes are already registered, so this step holds on
  // a second call.
  if (!MainWindow::register_classes(instance_)) {
    return false;
  }
  // Any earlier window object is replaced here; its destructor destroys whatever native window is
  // still up, without reporting it.
  window_ = std::make_unique<MainWindow>(instance_, link_shell_);
  return window_->create(form, device_outer, events);
}

void Win32PlatformLayer::show_window() {
  if (window_ != nullptr) {
    window_->show();
  }
}

void Win32PlatformLayer::destroy_window() {
  if (window_ != nullptr) {
    window_->destroy();
  }
}

void Win32PlatformLayer::release_window() {
  // The window object destroys what is left of the window without reporting it.
  window_.reset();
}

std::u16string Win32PlatformLayer::control_text(UnitId control) {
  return window_ != nullptr ? window_->text(control) : std::u16string();
}

void Win32PlatformLayer::set_control_text(UnitId control, std::u16string_view text) {
  if (window_ != nullptr) {
    window_->set_text(control, text);
  }
}

void Win32PlatformLayer::focus_control(UnitId control) {
  if (window_ != nullptr) {
    window_->focus(control);
  }
}

void Win32PlatformLayer::select_all_text(UnitId edit_box) {
  if (window_ != nullptr) {
    window_->select_all(edit_box);
  }
}

void Win32PlatformLayer::show_focus_cues() {
  if (window_ != nullptr) {
    window_->show_focus_cues();
  }
}

std::optional<UnitId> Win32PlatformLayer::focused_control() {
  return window_ != nullptr ? window_->focused_unit() : std::nullopt;
}

int Win32PlatformLayer::run_message_loop() {
  MSG message{};
  // GetMessageW returns 0 for WM_QUIT and -1 on error, and both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Never IsDialogMessageW: the runtime's key rules are the only ones.
    if (window_ != nullptr && window_->take_key(message)) {
      // A key the window took is neither translated nor dispatched, so the control never sees the
      // key and no WM_CHAR is made from it.
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the code that was passed to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

void Win32PlatformLayer::post_quit(int code) { PostQuitMessage(code); }

void Win32PlatformLayer::show_fatal_message(std::u16string_view message) {
  // With no window the message box has no owner.
  HWND owner = window_ != nullptr ? window_->handle() : nullptr;
  const std::wstring text = to_wide(message);
  MessageBoxW(owner, text.c_str(), L"shiftpad", MB_OK | MB_ICONERROR);
}

void Win32PlatformLayer::end_process_now(int code) {
  // No C run-time exit handler and no DLL detach notification runs.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  // This line is reached only if TerminateProcess returns; _Exit then ends the process without
  // running atexit handlers.
  std::_Exit(code);
}

}  // namespace shiftpad
