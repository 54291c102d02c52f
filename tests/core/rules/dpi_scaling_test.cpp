#include "core/rules/dpi_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace shiftpad {
namespace {

TEST(DpiScaling, RescalesToTheNearestPixelWithHalvesAwayFromZero) {
  struct Case {
    int pixels;
    int dpi;
    int scaled;
  };
  for (const Case& c : std::vector<Case>{
           {274, 96, 274},   // 100 %: the form's own pixels
           {274, 144, 411},  // 150 %
           {176, 192, 352},  // 200 %
           {216, 120, 270},  // 125 %
           {1, 144, 2},      // 1.5 rounds up
           {3, 144, 5},      // 4.5 rounds up
           {-1, 144, -2},    // -1.5 rounds away from zero
           {-3, 144, -5},
           {16, 110, 18},  // 18.33 rounds down
           {0, 144, 0},
       }) {
    EXPECT_EQ(rescale_pixels(c.pixels, kFormDpi, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
  }
  EXPECT_EQ(rescale_pixels(1920, 144, kFormDpi), 1280);  // a screen back into form pixels
  EXPECT_EQ(rescale_pixels(1366, 120, kFormDpi), 1093);  // 1092.8
}

TEST(DpiScaling, RescalesEveryCoordinateOfARect) {
  const Rect edit_box{{24, 16}, {216, 24}};
  EXPECT_EQ(rescale(edit_box, kFormDpi, 144), (Rect{{36, 24}, {324, 36}}));
  EXPECT_EQ(rescale(edit_box, kFormDpi, kFormDpi), edit_box);
  EXPECT_EQ(rescale(Size{274, 176}, kFormDpi, 120), (Size{343, 220}));  // 342.5 rounds up
}

TEST(DpiScaling, KeepsPixelsWhenADpiIsUnknown) {
  EXPECT_EQ(rescale_pixels(274, 0, 144), 274);
  EXPECT_EQ(rescale_pixels(274, kFormDpi, 0), 274);
}

// The hyperlink box's edge rule is decided in the form's pixels; every native position
// must land on the same side of the edge as it does on screen.
TEST(DpiScaling, FormPositionKeepsEachNativePositionOnItsSideOfTheEdges) {
  const Size form{216, 16};
  for (const int dpi : {96, 110, 120, 144, 168, 192, 240}) {
    const Size native = rescale(form, kFormDpi, dpi);
    for (int x = -3; x <= native.width + 3; ++x) {
      for (int y = -3; y <= native.height + 3; ++y) {
        const Point p = to_form_position({x, y}, native, form);
        const bool inside_native = x >= 0 && y >= 0 && x < native.width && y < native.height;
        const bool inside_form = p.x >= 0 && p.y >= 0 && p.x < form.width && p.y < form.height;
        ASSERT_EQ(inside_form, inside_native) << x << ", " << y << " at " << dpi;
      }
    }
  }
}

TEST(DpiScaling, FormPositionAtTheFormsOwnSizeIsTheSamePosition) {
  for (const Point p :
       {Point{0, 0}, Point{215, 15}, Point{216, 16}, Point{-1, -1}, Point{-400, 9}}) {
    EXPECT_EQ(to_form_position(p, {216, 16}, {216, 16}), p);
  }
  EXPECT_EQ(to_form_position({-1, -1}, {324, 24}, {216, 16}), (Point{-1, -1}));  // rounds down
  EXPECT_EQ(to_form_position({323, 23}, {324, 24}, {216, 16}), (Point{215, 15}));
}

}  // namespace
}  // namespace shiftpad
