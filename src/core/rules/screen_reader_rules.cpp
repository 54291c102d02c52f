/*
 * Supplies what screen readers need from the form: a control's name, a top-to-bottom,
 * left-to-right walk of the controls, and the single attribute run of a plain edit box.
 */
#include "core/rules/screen_reader_rules.h"

#include <algorithm>
#include <utility>

namespace shiftpad {

std::u16string_view accessible_name(const ControlForm& control) {
  return control.accessible_name.empty() ? control.text : control.accessible_name;
}

std::vector<UnitId> screen_reader_order(std::span<const ControlForm> controls) {
  std::vector<const ControlForm*> sorted;
  sorted.reserve(controls.size());
  for (const ControlForm& control : controls) {
    sorted.push_back(&control);
  }
  // Sorts by y, then x. stable_sort keeps the form's order among controls at the same corner, and
  // pointers avoid copying the forms.
  std::ranges::stable_sort(sorted, [](const ControlForm* a, const ControlForm* b) {
    return std::pair(a->place.origin.y, a->place.origin.x) <
           std::pair(b->place.origin.y, b->place.origin.x);
  });
  std::vector<UnitId> order;
  order.reserve(sorted.size());
  for (const ControlForm* control : sorted) {
    order.push_back(control->id);
  }
  return order;
}

std::optional<TextRun> plain_text_run(int offset, int length) {
  // An offset equal to the length is allowed. For length 5, offsets 0 to 5 give {0, 5} and 6 gives
  // nullopt; empty text at offset 0 gives {0, 0}.
  if (offset < 0 || offset > length) {
    return std::nullopt;
  }
  return TextRun{.start = 0, .end = length};
}

}  // namespace shiftpad
