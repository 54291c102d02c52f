#include "user_input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "target_process.h"

namespace driver {
namespace {

INPUT key_input(WORD virtual_key, bool release) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtual_key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
  return input;
}

void send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Absolute coordinates run from 0 to 65535 across the screen; aiming at the middle of
// the pixel makes the system's rounding land on the pixel itself.
LONG normalised(LONG pixel, int screen_pixels) {
  return static_cast<LONG>(((2LL * pixel + 1) * 65536) / (2LL * screen_pixels));
}

INPUT mouse_input(DWORD flags, POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = normalised(screen.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = normalised(screen.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// Two clicks at one spot within the double-click time make a double click, which an edit
// box takes for "select a word" rather than a click that takes the focus. Every click here
// stands alone: one that would pair with the previous click moves aside by the width of
// the double-click rectangle, which keeps it inside the smallest control.
POINT apart_from_previous_click(POINT screen) {
  static POINT previous{-1000, -1000};
  static ULONGLONG previous_time = 0;
  const ULONGLONG now = GetTickCount64();
  const int width = GetSystemMetrics(SM_CXDOUBLECLK);
  if (now - previous_time <= GetDoubleClickTime() + 100 &&
      std::abs(screen.x - previous.x) <= width && std::abs(screen.y - previous.y) <= width) {
    screen.x = previous.x + (screen.x <= previous.x ? -width - 1 : width + 1);
  }
  previous = screen;
  previous_time = now;
  return screen;
}

struct NamedKey {
  std::string_view name;
  WORD virtual_key;
  bool shift;
};

constexpr std::array kNamedKeys = {
    NamedKey{"tab", VK_TAB, false},        NamedKey{"shift+tab", VK_TAB, true},
    NamedKey{"escape", VK_ESCAPE, false},  NamedKey{"shift+escape", VK_ESCAPE, true},
    NamedKey{"space", VK_SPACE, false},    NamedKey{"return", VK_RETURN, false},
    NamedKey{"f1", VK_F1, false},          NamedKey{"end", VK_END, false},
    NamedKey{"backspace", VK_BACK, false}, NamedKey{"a", 'A', false},
};

}  // namespace

bool bring_to_front(HWND window) {
  SetForegroundWindow(window);
  return poll_until(2000, [window] { return GetForegroundWindow() == window; });
}

void press_key(WORD virtual_key, bool shift) {
  std::vector<INPUT> inputs;
  if (shift) {
    inputs.push_back(key_input(VK_SHIFT, false));
  }
  inputs.push_back(key_input(virtual_key, false));
  inputs.push_back(key_input(virtual_key, true));
  if (shift) {
    inputs.push_back(key_input(VK_SHIFT, true));
  }
  send(std::move(inputs));
}

bool press_named_key(std::string_view name) {
  const auto* key = std::ranges::find(kNamedKeys, name, &NamedKey::name);
  if (key == kNamedKeys.end()) {
    return false;
  }
  press_key(key->virtual_key, key->shift);
  return true;
}

void move_pointer(POINT screen) { send({mouse_input(MOUSEEVENTF_MOVE, screen)}); }

void click_at(POINT screen) {
  screen = apart_from_previous_click(screen);
  // Each event carries the place: under Wine the X server reports the pointer's moves back,
  // and a report of an earlier place can come between the events of one SendInput call.
  send({mouse_input(MOUSEEVENTF_MOVE, screen),
        mouse_input(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, screen),
        mouse_input(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, screen)});
}

}  // namespace driver
