#include "core/rules/display_backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace shiftpad {
namespace {

TEST(DisplayBackend, XWhereverThereIsADisplayUnlessTheUserChose) {
  struct Case {
    DisplayEnvironment environment;
    DisplayBackend backend;
  };
  for (const Case& c : std::vector<Case>{
           {{"", ":0"}, DisplayBackend::X11},  // a Wayland session with XWayland, or plain X
           {{"", ""}, DisplayBackend::ToolkitChoice},           // Wayland only
           {{"wayland", ":0"}, DisplayBackend::ToolkitChoice},  // the user's choice stands
           {{"xcb", ""}, DisplayBackend::ToolkitChoice},
           {{"offscreen", ":1"}, DisplayBackend::ToolkitChoice},
       }) {
    EXPECT_EQ(choose_display_backend(c.environment), c.backend)
        << "requested '" << c.environment.requested_backend << "', display '"
        << c.environment.x_display << "'";
  }
}

}  // namespace
}  // namespace shiftpad
