/*
 * Geometry between a window's outer rectangle and its client area. Centring works on the outer
 * size. client_rect_for and outer_rect_of are exact inverses for the same frame, and frame_between
 * recovers a frame from the two rectangles when it is not negative on any side.
 */
#include "core/rules/window_placement.h"

namespace shiftpad {

// For a 1920-wide screen and a 1000-wide window, x is 460. For an 800-wide screen and a 1001-wide
// window, -201 / 2 gives -100.
Rect centred_outer_rect(Size screen, Size outer_size) {
  // C++ integer division truncates toward zero, which is the rule.
  return {{(screen.width - outer_size.width) / 2, (screen.height - outer_size.height) / 2},
          outer_size};
}

// The origin moves in by the left and top widths, and each dimension shrinks by both widths on its
// axis.
Rect client_rect_for(Rect outer, FrameExtents frame) {
  return {
      {outer.origin.x + frame.left, outer.origin.y + frame.top},
      {outer.size.width - frame.left - frame.right, outer.size.height - frame.top - frame.bottom}};
}

Rect outer_rect_of(Rect client, FrameExtents frame) {
  return {{client.origin.x - frame.left, client.origin.y - frame.top},
          {client.size.width + frame.left + frame.right,
           client.size.height + frame.top + frame.bottom}};
}

std::optional<FrameExtents> frame_between(Rect outer, Rect client) {
  const FrameExtents frame{
      client.origin.x - outer.origin.x,
      (outer.origin.x + outer.size.width) - (client.origin.x + client.size.width),
      client.origin.y - outer.origin.y,
      (outer.origin.y + outer.size.height) - (client.origin.y + client.size.height)};
  // A negative side means the client extends past the outer rectangle on that side.
  if (frame.left < 0 || frame.right < 0 || frame.top < 0 || frame.bottom < 0) {
    return std::nullopt;
  }
  return frame;
}

}  // namespace shiftpad
