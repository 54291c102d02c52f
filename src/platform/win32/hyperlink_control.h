#pragma once

#include <windows.h>

#include <string>

#include "core/form/form_types.h"
#include "core/hyperlink/hyperlink_state.h"
#include "core/hyperlink/open_target.h"
#include "platform/win32/link_accessible.h"

namespace shiftpad {

// Registers the ShiftpadHyperlink window class. Its double clicks arrive as their own
// message, which the box ignores, so the second press of a double click does nothing.
bool register_hyperlink_class(HINSTANCE instance);

// The hyperlink box: paints the core's HyperlinkState and passes mouse moves and left
// presses to it; the state decides colours, capture and repaints. Screen readers get an
// accessible object of its own, a link whose default action is the left press. The object
// is made first and handed to CreateWindowExW as the creation parameter; it must outlive
// its window.
class HyperlinkControl final : public AccessibleLinkSource {
 public:
  // `form_size` is the box's size in the form; on screen it may be scaled.
  HyperlinkControl(const HyperlinkSettings& settings, Size form_size, LinkShell& link_shell);

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  LinkDescription describe_link() const override;
  void press() override;

 private:
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void paint();
  void mouse_moved(LPARAM position);
  void repaint_whole();

  HWND window_ = nullptr;
  HyperlinkState state_;
  Size form_size_;
  LinkShell& link_shell_;
  std::wstring display_text_;
  HFONT font_ = nullptr;
  LinkAccessibleServer accessible_;
};

}  // namespace shiftpad
