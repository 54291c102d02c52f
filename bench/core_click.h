#pragma once

#include <string>

#include "core/app/main_form.h"
#include "core/form/unit_id.h"
#include "core/runtime/runtime.h"
#include "platform/null/null_platform.h"

namespace shiftpad {

// The runtime on a layer that draws nothing: the click's own work (runtime, cipher and
// codec), without the toolkit. Both platforms' click benchmarks hold it against the click.
class CoreClick {
 public:
  explicit CoreClick(const std::u16string& input) : runtime_(platform_, main_form()) {
    runtime_.start_runtime();
    runtime_.load_window(units::窗口);
    platform_.set_control_text(units::编辑框1, input);
  }
  void click() { platform_.events().on_button_clicked(units::按钮2); }
  std::u16string output() const { return platform_.text_of(units::编辑框2); }

 private:
  NullPlatform platform_;
  Runtime runtime_;
};

// What the output box shows after a click of 加密 on `input`.
inline std::u16string ciphertext_of(const std::u16string& input) {
  CoreClick core(input);
  core.click();
  return core.output();
}

}  // namespace shiftpad
