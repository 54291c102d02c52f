/*
 * Picks X11 only when DISPLAY is set and the user named no backend; otherwise the toolkit decides.
 */
#include "core/rules/display_backend.h"

namespace shiftpad {

DisplayBackend choose_display_backend(const DisplayEnvironment& environment) {
  if (!environment.requested_backend.empty() || environment.x_display.empty()) {
    return DisplayBackend::ToolkitChoice;
  }
  return DisplayBackend::X11;
}

}  // namespace shiftpad
