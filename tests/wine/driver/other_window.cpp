#include "other_window.h"

#include "user_input.h"

namespace driver {
namespace {

constexpr auto kClassName = L"ShiftpadDriverOtherWindow";

ATOM register_class() {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kClassName;
  window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  window_class.hCursor = LoadCursorW(nullptr, IDC_HAND);
  return RegisterClassW(&window_class);
}

// Asks for `window` to be the foreground window until it has stayed so for a moment. The
// window manager has a say in the X focus too, and Wine follows it: a request it has not
// seen through yet can be undone by the focus it still gives the previous window.
bool settle_foreground(HWND window) {
  constexpr int kAttempts = 30;
  int held = 0;
  for (int attempt = 0; attempt < kAttempts && held < 2; ++attempt) {
    if (GetForegroundWindow() != window) {
      held = 0;
      SetForegroundWindow(window);
    }
    pump_messages(100);
    held = GetForegroundWindow() == window ? held + 1 : 0;
  }
  return held >= 2;
}

}  // namespace

OtherWindow::OtherWindow() {
  static const ATOM registered = register_class();
  (void)registered;
  window_ = CreateWindowExW(0, kClassName, L"another program", WS_OVERLAPPEDWINDOW, 20, 20, 240,
                            120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

OtherWindow::~OtherWindow() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
}

bool OtherWindow::activate() {
  ShowWindow(window_, SW_SHOWNORMAL);
  return settle_foreground(window_);
}

void OtherWindow::point_at() {
  RECT client{};
  GetClientRect(window_, &client);
  POINT centre{client.right / 2, client.bottom / 2};
  ClientToScreen(window_, &centre);
  move_pointer(centre);
  pump_messages(200);
}

bool OtherWindow::give_back_to(HWND window) {
  const bool taken = settle_foreground(window);
  ShowWindow(window_, SW_HIDE);
  pump_messages(50);
  return taken;
}

void pump_messages(DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

}  // namespace driver
