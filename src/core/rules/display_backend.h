#pragma once

#include <string_view>

namespace shiftpad {

// Which windowing backend the toolkit is to use.
enum class DisplayBackend {
  ToolkitChoice,  // whatever the toolkit picks: the user's, or Wayland's when there is no X
  X11,
};

// The session's environment, each value empty when unset.
struct DisplayEnvironment {
  std::string_view requested_backend;  // the user's explicit choice (QT_QPA_PLATFORM)
  std::string_view x_display;          // DISPLAY: an X server, XWayland included
};

// A Wayland client cannot place its own window, so the window is centred only on X:
// prefer X whenever a display is there, unless the user named a backend.
DisplayBackend choose_display_backend(const DisplayEnvironment& environment);

}  // namespace shiftpad
