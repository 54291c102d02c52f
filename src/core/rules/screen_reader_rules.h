#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/form/form_types.h"

namespace shiftpad {

// What a screen reader calls a control: its own accessible name, else its text.
std::u16string_view accessible_name(const ControlForm& control);

// The controls as a screen reader walks them: in reading order, top to bottom and, on
// one line, left to right (the form lists them the other way round).
std::vector<UnitId> screen_reader_order(std::span<const ControlForm> controls);

}  // namespace shiftpad
