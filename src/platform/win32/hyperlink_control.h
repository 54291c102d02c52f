#pragma once

#include <windows.h>

#include <string>

#include "core/form/form_types.h"
#include "core/hyperlink/hyperlink_state.h"
#include "core/hyperlink/open_target.h"

namespace shiftpad {

// Registers the ShiftpadHyperlink window class. Its double clicks arrive as their own
// message, which the box ignores, so the second press of a double click does nothing.
bool register_hyperlink_class(HINSTANCE instance);

// The hyperlink box: paints the core's HyperlinkState and passes mouse moves and left
// presses to it; the state decides colours, capture and repaints. The object is made
// first and handed to CreateWindowExW as the creation parameter; it must outlive its
// window.
class HyperlinkControl {
 public:
  // `form_size` is the box's size in the form; on screen it may be scaled.
  HyperlinkControl(const HyperlinkSettings& settings, Size form_size, LinkShell& link_shell);

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void paint();
  void mouse_moved(LPARAM position);
  void left_pressed();
  void repaint_whole();

  HWND window_ = nullptr;
  HyperlinkState state_;
  Size form_size_;
  LinkShell& link_shell_;
  std::wstring display_text_;
  HFONT font_ = nullptr;
};

}  // namespace shiftpad
