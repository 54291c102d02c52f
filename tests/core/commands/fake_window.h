#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/commands/window_operations.h"
#include "text/counting_allocator.h"

namespace shiftpad::testing {

// An in-memory main window, installed while it lives. It keeps each control's text and
// a log of every call with the number of text blocks still out at that moment, so a test
// sees what a command read, wrote and focused, in order, and when it released each text.
class FakeWindow final : public WindowOperations {
 public:
  explicit FakeWindow(const CountingAllocator& allocator)
      : allocator_(allocator), previous_(install_window_operations(this)) {}
  ~FakeWindow() override { install_window_operations(previous_); }
  FakeWindow(const FakeWindow&) = delete;
  FakeWindow& operator=(const FakeWindow&) = delete;

  ByteText read_control_text(UnitId window, UnitId control) override {
    log("read", window, control);
    std::string text = texts[control];
    if (control == units::编辑框1 && !next_inputs.empty()) {
      // The input box changes under the command: each read sees the next text.
      text = next_inputs.front();
      next_inputs.pop_front();
    }
    return text.empty() && !empty_reads_as_zero_length ? ByteText() : ByteText::copy_of(text);
  }

  void write_control_text(UnitId window, UnitId control, const ByteText& text) override {
    log("write", window, control);
    texts[control] = std::string(text.bytes());
  }

  void focus_control(UnitId window, UnitId control) override { log("focus", window, control); }

  std::map<UnitId, std::string> texts;
  // When set, the input box's reads return these in turn instead of its text.
  std::deque<std::string> next_inputs;
  std::vector<std::string> calls;  // e.g. "read 编辑框1, 0 out"
  // The real read gives the null handle for an empty control; a zero-length block must
  // be taken the same way.
  bool empty_reads_as_zero_length = false;

 private:
  void log(const char* operation, UnitId window, UnitId control) {
    EXPECT_EQ(window, units::窗口);
    calls.push_back(std::string(operation) + " " + name_of(control) + ", " +
                    std::to_string(allocator_.live_blocks()) + " out");
  }

  static std::string name_of(UnitId control) {
    if (control == units::编辑框1) {
      return "编辑框1";
    }
    return control == units::编辑框2 ? "编辑框2" : "another unit";
  }

  const CountingAllocator& allocator_;
  WindowOperations* previous_;
};

}  // namespace shiftpad::testing
