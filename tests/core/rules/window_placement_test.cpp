#include "core/rules/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace shiftpad {
namespace {

constexpr Size kWindow{274, 176};

TEST(WindowPlacement, CentresOnTheScreenTruncatingTowardZero) {
  struct Case {
    Size screen;
    Point corner;
  };
  for (const Case& c : std::vector<Case>{
           {{1024, 768}, {375, 296}},
           {{1920, 1080}, {823, 452}},
           {{1023, 767}, {374, 295}},  // odd leftovers round down
           {{1025, 769}, {375, 296}},
           {{274, 176}, {0, 0}},
           {{275, 177}, {0, 0}},
           {{273, 175}, {0, 0}},      // -1 / 2 truncates to 0, not -1
           {{200, 100}, {-37, -38}},  // smaller than the window
           {{201, 101}, {-36, -37}},  // -73 / 2 and -75 / 2 truncate toward zero
           {{0, 0}, {-137, -88}},
       }) {
    const Rect placed = centred_outer_rect(c.screen, kWindow);
    EXPECT_EQ(placed.origin, c.corner) << c.screen.width << " x " << c.screen.height;
    EXPECT_EQ(placed.size, kWindow);
  }
}

TEST(WindowPlacement, ClientRectLeavesTheFrameInsideTheOuterRect) {
  constexpr Rect kOuter{{375, 296}, kWindow};
  struct Case {
    FrameExtents frame;
    Rect client;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 0, 0}, kOuter},
           {{1, 1, 20, 1}, {{376, 316}, {272, 155}}},  // openbox, fluxbox
           {{2, 2, 29, 2}, {{377, 325}, {270, 145}}},  // twm, border included
           {{1, 2, 30, 4}, {{376, 326}, {271, 142}}},  // each side counts on its own
       }) {
    const Rect client = client_rect_for(kOuter, c.frame);
    EXPECT_EQ(client, c.client);
    EXPECT_EQ(outer_rect_of(client, c.frame), kOuter);
    EXPECT_EQ(frame_between(kOuter, client), c.frame);
  }
}

TEST(WindowPlacement, NoFrameWhileTheClientIsNotInsideTheFrameWindow) {
  constexpr Rect kClient{{375, 296}, kWindow};
  for (const Rect& frame_window : std::vector<Rect>{
           {{0, 0}, {1, 1}},          // created, not yet sized
           {{376, 276}, {274, 197}},  // left edge inside the client
           {{374, 276}, {274, 197}},  // right edge inside the client
           {{374, 297}, {276, 175}},  // top edge inside the client
           {{374, 276}, {276, 195}},  // bottom edge inside the client
       }) {
    EXPECT_EQ(frame_between(frame_window, kClient), std::nullopt);
  }
  EXPECT_EQ(frame_between(kClient, kClient), (FrameExtents{}));
}

}  // namespace
}  // namespace shiftpad
