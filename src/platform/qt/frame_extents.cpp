/*
 * Asks the X window manager, before the window is mapped, for the frame it will put around it, and
 * reads the answer later. The constructor checks that the root's _NET_SUPPORTED lists
 * _NET_REQUEST_FRAME_EXTENTS, then sends the request and keeps the connection. answer() polls the
 * window's _NET_FRAME_EXTENTS until kAnswerTimeout passes. A null connection means nothing was
 * asked, so answer() returns a zero frame at once.
 */
#include "platform/qt/frame_extents.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/qt/xcb_reading.h"

namespace shiftpad {
namespace {

using namespace std::chrono_literals;

// openbox and xfwm4 answer within a few milliseconds; a window manager that says it
// supports the request but does not answer costs at most this much start-up time.
constexpr auto kAnswerTimeout = 100ms;
constexpr auto kPollInterval = 1ms;

// A window manager that does not list the request would never answer, so the send and the wait are
// skipped.
bool window_manager_answers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
  const auto supported =
      read_cardinals(connection, root, intern_atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  return std::find(supported.begin(), supported.end(), request) != supported.end();
}

void send_request(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                  xcb_atom_t request) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  // Sent to the root with the substructure masks, so the window manager receives it; all data
  // words stay zero.
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

std::optional<FrameExtents> await_extents(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t extents = intern_atom(connection, "_NET_FRAME_EXTENTS");
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  // Reads once before the first sleep, so an answer already set costs no wait; with 1 ms sleeps
  // that is roughly 100 reads at most.
  do {
    if (const auto frame = declared_frame_extents(connection, window, extents)) {
      return frame;
    }
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

}  // namespace

FrameExtentsRequest::FrameExtentsRequest(QWidget& window) {
  xcb_connection_t* connection = qt_xcb_connection();
  if (connection == nullptr) {
    return;
  }
  const auto native = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = root_of(connection, native);
  const xcb_atom_t request = intern_atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  if (root == XCB_WINDOW_NONE || !window_manager_answers(connection, root, request)) {
    return;
  }
  send_request(connection, root, native, request);
  // Set only after a request went out, so answer() waits only then.
  connection_ = connection;
  window_ = native;
}

FrameExtents FrameExtentsRequest::answer() const {
  if (connection_ == nullptr) {
    return {};
  }
  return await_extents(connection_, window_).value_or(FrameExtents{});
}

}  // namespace shiftpad
