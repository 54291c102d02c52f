#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/form/form_types.h"
#include "core/hyperlink/open_target.h"
#include "core/runtime/platform_layer.h"
#include "platform/win32/hyperlink_control.h"

namespace shiftpad {

// The top-level window and its controls, built from the form. Every message it receives
// is translated into a NativeEvents call; it decides nothing of its own.
class MainWindow {
 public:
  MainWindow(HINSTANCE instance, LinkShell& link_shell);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  MainWindow(MainWindow&&) = delete;
  MainWindow& operator=(MainWindow&&) = delete;
  // Destroys the window if it is still up, without reporting it.
  ~MainWindow();

  // Registers the window classes of the main window and of the hyperlink box, or finds them
  // registered.
  static bool register_classes(HINSTANCE instance);

  // Creates the window hidden, its outer rectangle exactly `outer` (screen pixels), and
  // its controls at their places scaled to the window's DPI. False when a unit cannot be
  // created.
  bool create(const WindowForm& form, Rect outer, NativeEvents& events);
  void show();
  // Stops reporting events, then destroys the window and its controls.
  void destroy();

  HWND handle() const { return window_; }
  std::u16string text(UnitId control) const;
  // Replaces the text; the edit box's change notification is not reported as an edit.
  void set_text(UnitId control, std::u16string_view text);
  void focus(UnitId control) const;
  void select_all(UnitId edit_box) const;
  std::optional<UnitId> focused_unit() const;
  void show_focus_cues();

  // The message loop's keyboard hook: reports a key press meant for the window or one of
  // its controls before the control sees it. True when the window took the key.
  bool take_key(const MSG& message);

 private:
  struct Control {
    const ControlForm* form;
    HWND window;
  };

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT default_handling(UINT message, WPARAM wparam, LPARAM lparam);

  bool create_control(const ControlForm& control);
  void correct_outer_rect(Rect outer);
  // The window's large and small icons at the window's DPI; the ones they replace go.
  void set_icons(const IconForm& icon);
  void replace_icon(WPARAM kind, HICON& owned, HICON loaded);
  // Font and control places at the window's DPI.
  void rescale_contents();

  void on_command(WPARAM wparam, HWND sender);
  LRESULT on_edit_box_colour(UINT message, HDC dc, HWND edit_box);
  void on_activate(WPARAM wparam);
  void on_dpi_changed(WPARAM wparam, const RECT& suggested);

  HWND native(UnitId id) const;
  const Control* find(UnitId id) const;
  const Control* find(HWND window) const;

  HINSTANCE instance_;
  LinkShell& link_shell_;
  const WindowForm* form_ = nullptr;
  NativeEvents* events_ = nullptr;
  HWND window_ = nullptr;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  HICON large_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  bool writing_text_ = false;
  std::vector<Control> controls_;
  // The hyperlink boxes' own objects, kept until the window is gone.
  std::vector<std::unique_ptr<HyperlinkControl>> hyperlinks_;
};

}  // namespace shiftpad
