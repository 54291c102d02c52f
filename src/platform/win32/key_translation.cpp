#include "platform/win32/key_translation.h"

namespace shiftpad {
namespace {

Key translate_virtual_key(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_TAB:
      return Key::Tab;
    case VK_RETURN:
      return Key::Enter;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_F1:
      return Key::F1;
    default:
      return Key::Other;
  }
}

// GetKeyState reads the keyboard as of the message being handled, not as it is now.
bool is_down(int virtual_key) { return GetKeyState(virtual_key) < 0; }

}  // namespace

std::optional<KeyPress> translate_key_message(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
    return std::nullopt;
  }
  return KeyPress{
      .key = translate_virtual_key(message.wParam),
      .shift = is_down(VK_SHIFT),
      .ctrl = is_down(VK_CONTROL),
      .alt = is_down(VK_MENU),
  };
}

}  // namespace shiftpad
