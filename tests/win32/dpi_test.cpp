// The small icon's size at a DPI other than the session's: the one a window moved to a
// monitor of that DPI loads. The Wine prefix the tests run in is at 96 DPI.
#include "platform/win32/dpi.h"

#include <gtest/gtest.h>

namespace shiftpad {
namespace {

TEST(Dpi, TheSmallIconIsTheTitleBarsAtTheGivenDpi) {
  ASSERT_EQ(system_dpi(), 96);
  EXPECT_EQ(small_icon_size(96), (Size{16, 16}));
  EXPECT_EQ(small_icon_size(144), (Size{24, 24}));
  EXPECT_EQ(small_icon_size(192), (Size{32, 32}));
}

}  // namespace
}  // namespace shiftpad
