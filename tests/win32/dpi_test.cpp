// The small icon's size at a DPI other than the session's: the one a window moved to a
// monitor of that DPI loads. The Wine prefix the tests run in is at 96 DPI, with a 16 x 16
// small icon.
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

// Stand-ins for GetSystemMetricsForDpi: one whose small icon is 20 x 18 at every DPI and
// notes the DPI it was asked for, and one that fails as for a DPI it does not know.
UINT asked_dpi = 0;
int WINAPI metric_20_by_18(int metric, UINT dpi) {
  asked_dpi = dpi;
  return metric == SM_CXSMICON ? 20 : metric == SM_CYSMICON ? 18 : -1;
}
int WINAPI metric_unknown(int /*metric*/, UINT /*dpi*/) { return 0; }

TEST(Dpi, TheSmallIconComesFromTheMetricForTheDpiWhereTheSystemHasIt) {
  EXPECT_EQ(small_icon_size(192, metric_20_by_18), (Size{20, 18}));
  EXPECT_EQ(asked_dpi, 192U);
}

// Windows before 10 (1607): the session DPI's small icon, rescaled to the DPI.
TEST(Dpi, WithoutTheMetricForTheDpiTheSessionsSmallIconIsRescaled) {
  ASSERT_EQ(system_dpi(), 96);
  ASSERT_EQ((Size{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}), (Size{16, 16}));
  for (const SystemMetricForDpi lookup : {SystemMetricForDpi{nullptr}, metric_unknown}) {
    EXPECT_EQ(small_icon_size(96, lookup), (Size{16, 16}));
    EXPECT_EQ(small_icon_size(144, lookup), (Size{24, 24}));
    EXPECT_EQ(small_icon_size(192, lookup), (Size{32, 32}));
    EXPECT_EQ(small_icon_size(72, lookup), (Size{12, 12}));
  }
}

}  // namespace
}  // namespace shiftpad
