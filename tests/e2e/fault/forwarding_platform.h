#pragma once

#include <cstdlib>
#include <functional>
#include <utility>

#include "core/runtime/platform_layer.h"

namespace shiftpad::testing {

// A platform layer that hands every call on to the real one, and tells `before_write`
// just before a text goes to a control: the moment the program's own work on a write
// ends and the toolkit's begins.
class ForwardingPlatform final : public PlatformLayer {
 public:
  ForwardingPlatform(PlatformLayer& real, std::function<void()> before_write)
      : real_(real), before_write_(std::move(before_write)) {}

  PrimaryScreen primary_screen() override { return real_.primary_screen(); }
  bool create_window(const WindowForm& form, Rect device_outer, NativeEvents& events) override {
    return real_.create_window(form, device_outer, events);
  }
  void show_window() override { real_.show_window(); }
  void destroy_window() override { real_.destroy_window(); }
  void release_window() override { real_.release_window(); }
  std::u16string control_text(UnitId control) override { return real_.control_text(control); }
  void set_control_text(UnitId control, std::u16string_view text) override {
    before_write_();
    real_.set_control_text(control, text);
  }
  void focus_control(UnitId control) override { real_.focus_control(control); }
  void select_all_text(UnitId edit_box) override { real_.select_all_text(edit_box); }
  void show_focus_cues() override { real_.show_focus_cues(); }
  std::optional<UnitId> focused_control() override { return real_.focused_control(); }
  int run_message_loop() override { return real_.run_message_loop(); }
  void post_quit(int code) override { real_.post_quit(code); }
  void show_fatal_message(std::u16string_view message) override {
    real_.show_fatal_message(message);
  }
  [[noreturn]] void end_process_now(int code) override {
    real_.end_process_now(code);
    std::_Exit(code);  // the real layer does not return either
  }

 private:
  PlatformLayer& real_;
  std::function<void()> before_write_;
};

}  // namespace shiftpad::testing
