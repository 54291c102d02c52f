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
  SetForegroundWindow(window_);
  pump_messages(300);
  return GetForegroundWindow() == window_;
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
  SetForegroundWindow(window);
  pump_messages(300);
  const bool taken = GetForegroundWindow() == window;
  ShowWindow(window_, SW_HIDE);
  pump_messages(50);
  return taken;
}

void pump_messages(DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

}  // namespace driver
