/*
 * Moves and sizes a window's client area in device pixels over Qt's XCB connection. For a
 * fixed-size window it first rewrites WM_NORMAL_HINTS so the window manager allows only that size.
 * fix_size_hints reads the current hints with read_cardinals, keeps Qt's other fields, and sets
 * the minimum and maximum to the same size. place_native_client then sends the configure request
 * and flushes it.
 */
#include "platform/qt/xcb_placing.h"

#include <array>
#include <cstdint>

#include "platform/qt/xcb_reading.h"

namespace shiftpad {
namespace {

// WM_SIZE_HINTS (ICCCM 4.1.2.3): flags, then x, y, width, height, min, max, ... in 18
// 32-bit items.
constexpr std::size_t kSizeHintsItems = 18;
// Bit positions of the size-hint flags within the first item.
constexpr std::uint32_t kMinSizeFlag = 1U << 4U;
constexpr std::uint32_t kMaxSizeFlag = 1U << 5U;
constexpr std::uint32_t kResizeIncrementFlag = 1U << 6U;
// Item index of the minimum width. The minimum height follows at 6, the maximum width at 7 and the
// maximum height at 8.
constexpr std::size_t kMinWidth = 5;
constexpr std::size_t kMaxWidth = 7;

void fix_size_hints(xcb_connection_t* connection, xcb_window_t window, Size size) {
  std::array<std::uint32_t, kSizeHintsItems> hints{};
  // Qt's own hints (gravity, position flags) stay as they are.
  const auto current =
      read_cardinals(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
  // At most 18 items are copied. A shorter or unset property leaves the remaining items zero, and
  // a longer one is cut.
  for (std::size_t i = 0; i < current.size() && i < hints.size(); ++i) {
    hints.at(i) = current[i];
  }
  // Qt asks for steps of its scale, which would round an odd size off again.
  hints[0] = (hints[0] | kMinSizeFlag | kMaxSizeFlag) & ~kResizeIncrementFlag;
  // Equal minimum and maximum, for example 401 x 301 for both, leave the window manager no other
  // size to offer.
  hints[kMinWidth] = hints[kMaxWidth] = static_cast<std::uint32_t>(size.width);
  hints[kMinWidth + 1] = hints[kMaxWidth + 1] = static_cast<std::uint32_t>(size.height);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<std::uint32_t>(hints.size()),
                      hints.data());
}

}  // namespace

void place_native_client(xcb_connection_t* connection, xcb_window_t window, Rect client,
                         bool fixed_size) {
  // Without an X11 connection, or with an empty or negative size, nothing is sent.
  if (connection == nullptr || client.size.width <= 0 || client.size.height <= 0) {
    return;
  }
  if (fixed_size) {
    fix_size_hints(connection, window, client.size);
  }
  constexpr std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                 XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
  const std::array<std::uint32_t, 4> values{static_cast<std::uint32_t>(client.origin.x),
                                            static_cast<std::uint32_t>(client.origin.y),
                                            static_cast<std::uint32_t>(client.size.width),
                                            static_cast<std::uint32_t>(client.size.height)};
  xcb_configure_window(connection, window, mask, values.data());
  // Without the flush the requests could stay in XCB's output buffer.
  xcb_flush(connection);
}

}  // namespace shiftpad
