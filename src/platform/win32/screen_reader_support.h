#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "core/form/form_types.h"

struct IAccPropServices;  // oleacc.h's, included only where its GUIDs are defined

namespace shiftpad {

// Tells screen readers what the form says of the system's controls: each one's accessible
// name, as an annotation on its standard object, and the reading order of all controls,
// which the system takes from their z-order. The hyperlink box describes itself. Annotations
// need COM on the calling thread; without it the controls keep what the system says of them.
void describe_for_screen_readers(std::span<const ControlForm> controls,
                                 const std::function<HWND(UnitId)>& native_control);

// Takes the annotations back before the controls are destroyed.
void forget_screen_reader_descriptions(std::span<const ControlForm> controls,
                                       const std::function<HWND(UnitId)>& native_control);

// The annotations alone, through the given service: names on, and taken back.
void annotate_controls(IAccPropServices& services, std::span<const ControlForm> controls,
                       const std::function<HWND(UnitId)>& native_control);
void clear_control_annotations(IAccPropServices& services, std::span<const ControlForm> controls,
                               const std::function<HWND(UnitId)>& native_control);

}  // namespace shiftpad
