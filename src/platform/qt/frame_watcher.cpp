#include "platform/qt/frame_watcher.h"

#include <QCoreApplication>
#include <cstdint>
#include <utility>

#include "platform/qt/xcb_reading.h"

namespace shiftpad {

FrameWatcher::FrameWatcher(xcb_window_t window, Rect outer, PlaceClient place_client)
    : connection_(qt_xcb_connection()),
      window_(window),
      correction_(outer),
      place_client_(std::move(place_client)) {
  if (connection_ == nullptr) {
    return;
  }
  extents_atom_ = intern_atom(connection_, "_NET_FRAME_EXTENTS");
  check_timer_.setSingleShot(true);
  check_timer_.setInterval(0);
  QObject::connect(&check_timer_, &QTimer::timeout, &check_timer_, [this] { check(); });
  QCoreApplication::instance()->installNativeEventFilter(this);
  // The window manager may have framed the window already.
  queue_check();
}

FrameWatcher::~FrameWatcher() {
  if (connection_ != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool FrameWatcher::nativeEventFilter(const QByteArray& event_type, void* message,
                                     qintptr* /*result*/) {
  if (event_type == "xcb_generic_event_t" &&
      concerns_the_frame(*static_cast<const xcb_generic_event_t*>(message))) {
    queue_check();
  }
  return false;  // Qt still handles every event itself
}

bool FrameWatcher::concerns_the_frame(const xcb_generic_event_t& event) const {
  // The high bit marks an event sent by another client, as window managers send
  // ConfigureNotify when they move a frame.
  switch (event.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
      const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      return notify.window == window_ && notify.atom == extents_atom_;
    }
    case XCB_MAP_NOTIFY: {
      const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
      return window == window_ || window == frame_window_;
    }
    case XCB_REPARENT_NOTIFY:
      return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window == window_;
    case XCB_CONFIGURE_NOTIFY: {
      const xcb_window_t window =
          reinterpret_cast<const xcb_configure_notify_event_t&>(event).window;
      return window == window_ || window == frame_window_;
    }
    default:
      return false;
  }
}

// Events come in bursts while a window manager frames or moves the window: read the
// result once, after the burst.
void FrameWatcher::queue_check() {
  if (!check_timer_.isActive()) {
    check_timer_.start();
  }
}

void FrameWatcher::check() {
  const xcb_window_t outermost = watch_outermost();
  // Before mapping, the server may not hold the place Qt will map the window at yet.
  if (!is_viewable(connection_, window_)) {
    return;
  }
  const auto client = rect_on_screen(connection_, window_, Edge::Inside);
  if (!client) {
    return;
  }
  if (const auto asked =
          correction_.client_rect_to_ask(*client, current_frame(*client, outermost))) {
    place_client_(*asked);
  }
}

// Also while the window is not viewable: a window manager that starts after the window is
// up frames it while mapped, and the window turns viewable when the frame is mapped, which
// only the frame hears.
xcb_window_t FrameWatcher::watch_outermost() {
  const xcb_window_t outermost = outermost_window(connection_, window_);
  if (outermost != window_ && outermost != frame_window_) {
    // Moves of the frame reach only the frame, unless the window manager tells the client.
    frame_window_ = outermost;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, frame_window_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  return outermost;
}

std::optional<FrameExtents> FrameWatcher::current_frame(Rect client, xcb_window_t outermost) {
  if (const auto declared = declared_frame_extents(connection_, window_, extents_atom_)) {
    return declared;
  }
  if (outermost == window_) {
    return std::nullopt;  // not framed yet, or no window manager
  }
  const auto frame_rect = rect_on_screen(connection_, outermost, Edge::WithBorder);
  return frame_rect ? frame_between(*frame_rect, client) : std::nullopt;
}

}  // namespace shiftpad
