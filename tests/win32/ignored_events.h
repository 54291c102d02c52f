#pragma once

#include <optional>

#include "core/runtime/platform_layer.h"

namespace shiftpad::testing {

// A window with nobody listening to it: no key is taken, no event reaches a runtime.
class IgnoredEvents final : public NativeEvents {
 public:
  bool on_key_press(KeyPress /*key*/) override { return false; }
  void on_button_clicked(UnitId /*button*/) override {}
  void on_close_requested() override {}
  void on_window_activated() override {}
  void on_window_deactivated(std::optional<UnitId> /*focused*/) override {}
  void on_text_edited(UnitId /*edit_box*/) override {}
  void on_window_destroyed() override {}
};

}  // namespace shiftpad::testing
