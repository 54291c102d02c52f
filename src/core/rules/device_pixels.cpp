/*
 * Converts form rectangles, which are 96-dpi pixels, to the toolkit's logical pixels and to device
 * pixels. form_scale builds the two-part FormScale once. The conversions to device pixels multiply
 * both parts into one dots-per-inch value before a single rounding. window_device_rect picks
 * between centring on the device screen and the stored place.
 */
#include "core/rules/device_pixels.h"

#include <cmath>

#include "core/rules/dpi_scaling.h"
#include "core/rules/window_placement.h"

namespace shiftpad {
namespace {

// A ratio of 1.25 gives 120. A result that is not finite or is below 1, as from a zero or NaN
// ratio, falls back to 96.
int dpi_of(double ratio) {
  const double dpi = std::round(ratio * kFormDpi);
  return std::isfinite(dpi) && dpi >= 1 ? static_cast<int>(dpi) : kFormDpi;
}

// One rounding from form to device pixels, as the size of a scaled window is measured.
int whole_dpi(FormScale scale) {
  // With logical 120 and device 144: 120 × 144 / 96 = 180 dpi, an overall scale of 1.875.
  return rescale_pixels(scale.logical_dpi, kFormDpi, scale.device_dpi);
}

}  // namespace

FormScale form_scale(double device_pixel_ratio, double screen_logical_dpi) {
  const int device_dpi = dpi_of(device_pixel_ratio);
  // A device ratio other than 1 wins and the fonts' DPI is ignored: ratio 1.5 gives {96, 144}. At
  // ratio 1, a screen at 120 dpi gives dpi_of(1.25) = 120, so {120, 96}.
  if (device_dpi != kFormDpi) {
    return {kFormDpi, device_dpi};
  }
  return {dpi_of(screen_logical_dpi / kFormDpi), kFormDpi};
}

Rect form_to_logical(Rect form, FormScale scale) {
  return rescale(form, kFormDpi, scale.logical_dpi);
}

Rect form_to_device(Rect form, FormScale scale) {
  return rescale(form, kFormDpi, whole_dpi(scale));
}

Rect device_outer_rect(Size device_screen, Size form_outer_size, FormScale scale) {
  return centred_outer_rect(device_screen, rescale(form_outer_size, kFormDpi, whole_dpi(scale)));
}

Rect window_device_rect(const WindowForm& form, Size device_screen, FormScale scale) {
  return form.settings.centred_on_screen
             ? device_outer_rect(device_screen, form.outer_size, scale)
             : form_to_device({form.settings.stored_place, form.outer_size}, scale);
}

// Only the device factor is undone; logical_dpi is not applied.
Rect device_to_logical(Rect device, FormScale scale) {
  return rescale(device, scale.device_dpi, kFormDpi);
}

}  // namespace shiftpad
