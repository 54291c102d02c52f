#pragma once

#include <optional>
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

// A stretch of a box's text, [start, end), in the units the offsets count in.
struct TextRun {
  int start = 0;
  int end = 0;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The run of equal text attributes that holds `offset` in a plain text of `length`: an edit
// box has no attributes, so the whole text, also at the end (the run that ends there).
// Screen readers speak a text run by run: a run that leaves a character out silences it.
// An offset outside the text has no run.
std::optional<TextRun> plain_text_run(int offset, int length);

}  // namespace shiftpad
