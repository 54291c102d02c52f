#pragma once

#include <QWidget>

#include "core/rules/window_placement.h"

namespace shiftpad {

// The frame that the window manager will put around `window`, asked for before the
// window is mapped (_NET_REQUEST_FRAME_EXTENTS), in device pixels. All zero without a
// window manager that answers in time, and on platforms other than X11; the
// FrameWatcher corrects the window once the frame is known.
FrameExtents request_frame_extents(QWidget& window);

}  // namespace shiftpad
