#include "core/rules/device_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/rules/window_placement.h"

namespace shiftpad {
namespace {

constexpr Size kFormOuter{274, 176};
constexpr Size kScreen{1024, 768};

TEST(DevicePixels, ScaleComesFromTheToolkitRatioOrElseFromTheFontDpi) {
  struct Case {
    double ratio;
    double logical_dpi;
    FormScale scale;
  };
  for (const Case& c : std::vector<Case>{
           {1.0, 96.0, {96, 96}},
           {1.25, 96.0, {96, 120}},
           {1.5, 96.0, {96, 144}},
           {2.0, 96.0, {96, 192}},
           {2.0, 192.0, {96, 192}},  // the toolkit scales: its logical pixels are the form's
           {1.0, 120.0, {120, 96}},  // it does not: the fonts' DPI scales the form
           {1.0, 144.0, {144, 96}},
           {1.0, 192.0, {192, 96}},
           {1.0, 0.0, {96, 96}},  // nothing known
       }) {
    EXPECT_EQ(form_scale(c.ratio, c.logical_dpi), c.scale) << c.ratio << " " << c.logical_dpi;
  }
}

TEST(DevicePixels, OuterRectIsTheScaledFormCentredOnTheDeviceScreen) {
  struct Case {
    FormScale scale;
    Rect outer;
  };
  for (const Case& c : std::vector<Case>{
           {{96, 96}, {{375, 296}, {274, 176}}},
           {{96, 120}, {{340, 274}, {343, 220}}},  // 342.5 rounds up; 681 / 2 truncates
           {{96, 144}, {{306, 252}, {411, 264}}},  // 613 / 2 truncates
           // The form's own centred corner, 155,131, would scale to 271,229.
           {{96, 168}, {{272, 230}, {480, 308}}},
           {{96, 192}, {{238, 208}, {548, 352}}},
           {{144, 96}, {{306, 252}, {411, 264}}},  // font DPI alone scales the same way
           {{192, 96}, {{238, 208}, {548, 352}}},
       }) {
    EXPECT_EQ(device_outer_rect(kScreen, kFormOuter, c.scale), c.outer)
        << c.scale.logical_dpi << " " << c.scale.device_dpi;
  }
}

// A centred window is centred on the device screen, not placed at the form's centred
// rectangle scaled; a window at its stored place keeps that place, scaled.
TEST(DevicePixels, WindowIsCentredInDevicePixelsOnlyWhenTheFormAsksForIt) {
  const FormScale scale{96, 168};
  WindowForm form{};
  form.outer_size = kFormOuter;
  form.settings.stored_place = {50, 50};
  EXPECT_EQ(window_device_rect(form, kScreen, scale), (Rect{{272, 230}, {480, 308}}));
  form.settings.centred_on_screen = false;
  EXPECT_EQ(window_device_rect(form, kScreen, scale), (Rect{{88, 88}, {480, 308}}));
}

// The frame's extents are device pixels: taken off in device pixels, the client's logical
// rectangle, scaled back by the toolkit, fills the outer rectangle again.
TEST(DevicePixels, ClientInsideTheDeviceFrameMapsBackToTheWantedOuterRect) {
  const FrameExtents openbox{1, 1, 20, 1};
  struct Case {
    int device_dpi;
    Rect logical_client;
  };
  for (const Case& c : std::vector<Case>{
           {96, {{376, 316}, {272, 155}}},
           {192, {{120, 114}, {273, 166}}},  // 546 x 331 device pixels: 165.5 rounds up
           {144, {{205, 181}, {273, 162}}},  // 409 device pixels: 272.67 rounds to 273
           {120, {{273, 235}, {273, 159}}},
       }) {
    const FormScale scale{96, c.device_dpi};
    const Rect outer = device_outer_rect(kScreen, kFormOuter, scale);
    const Rect logical = device_to_logical(client_rect_for(outer, openbox), scale);
    EXPECT_EQ(logical, c.logical_client) << c.device_dpi;
  }
}

TEST(DevicePixels, ControlsScaleByTheLogicalDpiOnly) {
  const Rect edit_box{{24, 16}, {216, 24}};
  EXPECT_EQ(form_to_logical(edit_box, {96, 192}), edit_box);
  EXPECT_EQ(form_to_logical(edit_box, {96, 96}), edit_box);
  EXPECT_EQ(form_to_logical(edit_box, {144, 96}), (Rect{{36, 24}, {324, 36}}));
  EXPECT_EQ(form_to_logical(edit_box, {192, 96}), (Rect{{48, 32}, {432, 48}}));
}

}  // namespace
}  // namespace shiftpad
