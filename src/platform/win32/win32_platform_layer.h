#pragma once

#include <windows.h>

#include <memory>

#include "core/hyperlink/open_target.h"
#include "core/runtime/platform_layer.h"
#include "platform/win32/main_window.h"

namespace shiftpad {

// The runtime's native side on Win32: the window and its controls from the form, the UI
// thread's GetMessageW loop, PostQuitMessage, a message box and TerminateProcess.
// Places and sizes cross to the runtime in the form's pixels (96 per inch) and are scaled
// to the monitor's DPI here.
class Win32PlatformLayer final : public PlatformLayer {
 public:
  Win32PlatformLayer(HINSTANCE instance, LinkShell& link_shell);

  PrimaryScreen primary_screen() override;
  bool create_window(const WindowForm& form, Rect device_outer, NativeEvents& events) override;
  void show_window() override;
  void destroy_window() override;
  void release_window() override;

  std::u16string control_text(UnitId control) override;
  void set_control_text(UnitId control, std::u16string_view text) override;
  void focus_control(UnitId control) override;
  void select_all_text(UnitId edit_box) override;
  void show_focus_cues() override;
  std::optional<UnitId> focused_control() override;

  int run_message_loop() override;
  void post_quit(int code) override;

  void show_fatal_message(std::u16string_view message) override;
  [[noreturn]] void end_process_now(int code) override;

 private:
  HINSTANCE instance_;
  LinkShell& link_shell_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace shiftpad
