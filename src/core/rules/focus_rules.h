#pragma once

#include <optional>
#include <span>

#include "core/form/form_types.h"

namespace shiftpad {

enum class FocusStep { Next, Previous };

// The focus order is the form's tab stops, in the reverse of the form's order (the form
// lists its controls from the last created to the first), wrapping at both ends. From a
// control outside the order (or none), Next gives the first and Previous the last.
// A form without tab stops keeps the focus where it is.
std::optional<UnitId> step_focus(std::span<const ControlForm> controls,
                                 std::optional<UnitId> current, FocusStep step);

// The first control of the focus order, where the focus goes when nothing else claims it.
std::optional<UnitId> first_in_focus_order(std::span<const ControlForm> controls);

// Remembers the focused control across a deactivation, and says where the focus goes
// when the window is activated again.
class FocusMemory {
 public:
  explicit FocusMemory(std::span<const ControlForm> controls) : controls_(controls) {}
  void remember(std::optional<UnitId> focused) { remembered_ = focused; }
  // The remembered control if it still exists (then it is forgotten), else the first of
  // the focus order.
  std::optional<UnitId> take_focus_target();

 private:
  std::span<const ControlForm> controls_;
  std::optional<UnitId> remembered_;
};

}  // namespace shiftpad
