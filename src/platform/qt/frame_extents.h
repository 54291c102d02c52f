#pragma once

#include <xcb/xcb.h>

#include <QWidget>

#include "core/rules/window_placement.h"

namespace shiftpad {

// The frame that the window manager will put around a window, asked for before the
// window is mapped (_NET_REQUEST_FRAME_EXTENTS), in device pixels. The request goes out
// when this is made, and the answer is read by answer(), so that the window manager
// answers while the program builds the rest of its window. All zero without a window
// manager that answers in time, and on platforms other than X11; the FrameWatcher
// corrects the window once the frame is known.
class FrameExtentsRequest {
 public:
  // `window` must have its native window, still unmapped.
  explicit FrameExtentsRequest(QWidget& window);

  FrameExtents answer() const;

 private:
  xcb_connection_t* connection_ = nullptr;  // null when nothing was asked
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

}  // namespace shiftpad
