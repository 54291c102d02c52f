/*
 * Derives keyboard focus movement from the form's tab stops and restores focus on reactivation.
 * step_focus and first_in_focus_order both rebuild the order from the controls on each call.
 * FocusMemory holds one remembered id between a deactivation and the next activation, and it falls
 * back to the first tab stop when that id is gone or not focusable.
 */
#include "core/rules/focus_rules.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace shiftpad {
namespace {

std::vector<UnitId> focus_order(std::span<const ControlForm> controls) {
  std::vector<UnitId> order;
  for (const ControlForm& control : controls) {
    if (control.tab_stop) {
      order.push_back(control.id);
    }
  }
  // Reversed because the form lists its controls from the last created to the first.
  std::ranges::reverse(order);
  return order;
}

}  // namespace

std::optional<UnitId> step_focus(std::span<const ControlForm> controls,
                                 std::optional<UnitId> current, FocusStep step) {
  const std::vector<UnitId> order = focus_order(controls);
  if (order.empty()) {
    return current;
  }
  // No current focus is treated the same as a control outside the order.
  const auto found = current ? std::ranges::find(order, *current) : order.end();
  if (found == order.end()) {
    return step == FocusStep::Next ? order.front() : order.back();
  }
  const auto index = std::distance(order.begin(), found);
  const auto count = std::ssize(order);
  // Previous adds count - 1 instead of subtracting 1, so the modulo never sees a negative value:
  // index 0 of 3 gives (0 + 2) % 3 = 2, the last.
  const auto offset = step == FocusStep::Next ? 1 : count - 1;
  return order.at(static_cast<std::size_t>((index + offset) % count));
}

std::optional<UnitId> first_in_focus_order(std::span<const ControlForm> controls) {
  const std::vector<UnitId> order = focus_order(controls);
  return order.empty() ? std::nullopt : std::optional(order.front());
}

std::optional<UnitId> FocusMemory::take_focus_target() {
  // The memory is cleared whatever follows, so a second activation with no deactivation in between
  // goes to the first control of the order.
  const std::optional<UnitId> remembered = std::exchange(remembered_, std::nullopt);
  // The controls live as long as the window, so a remembered control still exists
  // exactly when it is one of the window's focusable controls.
  const auto focusable = [](const ControlForm& control) { return control.tab_stop; };
  // A remembered id that is no longer among the controls, or that has no tab stop, falls through
  // to the first of the focus order.
  if (remembered && std::ranges::any_of(controls_, [&](const ControlForm& control) {
        return control.id == *remembered && focusable(control);
      })) {
    return remembered;
  }
  return first_in_focus_order(controls_);
}

}  // namespace shiftpad
