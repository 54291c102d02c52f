#pragma once

#include <oleacc.h>
#include <windows.h>

#include <memory>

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

struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
using AccessiblePtr = std::unique_ptr<IAccessible, ComReleaser>;

// The client object of a window, for the driver to hold while the window comes and goes;
// nullptr, with the reason in `result`, when there is none.
AccessiblePtr client_object(HWND window, HRESULT& result);
// What calls on a held object answer: its name and role, with their HRESULTs.
JsonLine describe_held_accessible(IAccessible& object);

}  // namespace driver
