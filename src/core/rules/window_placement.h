#pragma once

#include <optional>

#include "core/form/geometry.h"

namespace shiftpad {

// The window's outer rectangle: `outer_size`, centred on the full primary screen, with
// the division truncating toward zero (a screen smaller than the window gives a
// negative corner, as it would on the system).
Rect centred_outer_rect(Size screen, Size outer_size);

// The frame's widths around the client area, as the window manager or system reports
// them: in device pixels, the windowing system's own, whatever the program's scale.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// The client rectangle that makes the window with this frame fill exactly `outer`.
Rect client_rect_for(Rect outer, FrameExtents frame);

// The outer rectangle of a client rectangle with this frame around it.
Rect outer_rect_of(Rect client, FrameExtents frame);

// The frame between a frame window's outer rectangle and the client rectangle inside it,
// both in screen coordinates; nullopt while the client is not wholly inside, as when a
// window manager has reparented the window but not yet sized its frame.
std::optional<FrameExtents> frame_between(Rect outer, Rect client);

}  // namespace shiftpad
