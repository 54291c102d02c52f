#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QTimer>
#include <functional>
#include <optional>

#include "core/form/geometry.h"
#include "core/rules/frame_correction.h"

namespace shiftpad {

// Watches, after mapping, the frame that the X window manager puts around a window: its
// _NET_FRAME_EXTENTS, and for window managers that never set it the geometry of the
// reparenting frame. Whenever the frame becomes known or changes, the core's
// FrameCorrection decides, and `place_client` gets the client rectangle to ask for, in
// device pixels. Does nothing on platforms other than X11.
class FrameWatcher final : public QAbstractNativeEventFilter {
 public:
  using PlaceClient = std::function<void(Rect client)>;

  FrameWatcher(xcb_window_t window, Rect outer, PlaceClient place_client);
  FrameWatcher(const FrameWatcher&) = delete;
  FrameWatcher& operator=(const FrameWatcher&) = delete;
  FrameWatcher(FrameWatcher&&) = delete;
  FrameWatcher& operator=(FrameWatcher&&) = delete;
  ~FrameWatcher() override;

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  bool concerns_the_frame(const xcb_generic_event_t& event) const;
  void queue_check();
  void check();
  xcb_window_t watch_outermost();
  std::optional<FrameExtents> current_frame(Rect client, xcb_window_t outermost);

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_window_t frame_window_ = XCB_WINDOW_NONE;  // whose configure events are selected
  xcb_atom_t extents_atom_ = XCB_ATOM_NONE;
  FrameCorrection correction_;
  PlaceClient place_client_;
  QTimer check_timer_;
};

}  // namespace shiftpad
