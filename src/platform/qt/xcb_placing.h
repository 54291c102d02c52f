#pragma once

#include <xcb/xcb.h>

#include "core/form/geometry.h"

namespace shiftpad {

// Puts the client area at `client`, device pixels, and, for a window of fixed size, makes
// that its only size in the window manager's hints. Qt places a scaled window by its
// logical pixels, which reach only every second device pixel at scale 2: a frame of odd
// width would leave the window a pixel off.
void place_native_client(xcb_connection_t* connection, xcb_window_t window, Rect client,
                         bool fixed_size);

}  // namespace shiftpad
