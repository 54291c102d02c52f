#pragma once

#include <windows.h>

#include "json_line.h"

namespace driver {

// What a screen reader reads of the program through MSAA, from another process: the
// client object of a window as AccessibleObjectFromWindow gives it. Every reading comes
// with the HRESULT of its call ("role_hr" and so on), so that the test sees what the
// system could not answer.

// Role, name, default action, state and the number of children of the window's object.
JsonLine describe_accessible(HWND window);
// The child at a 1-based place among the children of the window's object, as
// AccessibleChildren lists them: its role and name, and the control id of its window.
JsonLine describe_accessible_child(HWND window, long place);
// Carries out the default action of the window's object.
JsonLine do_default_action(HWND window);

}  // namespace driver
