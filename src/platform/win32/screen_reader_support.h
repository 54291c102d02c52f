#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "core/form/form_types.h"

namespace shiftpad {

// Tells screen readers what the form says of its controls: each control's accessible
// name, the hyperlink box's role as a link, and the reading order, which the system takes
// from the controls' z-order. Annotations need COM on the calling thread; without it the
// controls keep what the system says of them.
void describe_for_screen_readers(std::span<const ControlForm> controls,
                                 const std::function<HWND(UnitId)>& native_control);

// Takes the annotations back before the controls are destroyed.
void forget_screen_reader_descriptions(std::span<const ControlForm> controls,
                                       const std::function<HWND(UnitId)>& native_control);

}  // namespace shiftpad
