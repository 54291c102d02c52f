/*
 * Reads X server state over Qt's XCB connection, each function sending one request and waiting for
 * its reply. XCB allocates replies with malloc; own wraps each one so that std::free releases it
 * when the function returns. A null reply, as on an error, becomes the function's empty answer:
 * XCB_ATOM_NONE, XCB_WINDOW_NONE, an empty vector, nullopt or false. read_cardinals also serves
 * declared_frame_extents and xcb_placing's size hints.
 */
#include "platform/qt/xcb_reading.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace shiftpad {
namespace {

// A unique_ptr whose deleter is std::free, matching XCB's malloc'd replies.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> own(Reply* reply) {
  return {reply, &std::free};
}

}  // namespace

xcb_connection_t* qt_xcb_connection() {
  // The offscreen platform may offer the interface too, without a connection.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    return nullptr;
  }
  // Null when the application offers no X11 native interface.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t intern_atom(xcb_connection_t* connection, std::string_view name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  // With a null error pointer an error yields a null reply, which gives XCB_ATOM_NONE.
  const auto reply = own(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> read_cardinals(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type) {
  // Offset 0 and length 1024 are in 32-bit units, so at most 1024 items come back. A property of
  // another type returns no value.
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
  const auto reply = own(xcb_get_property_reply(connection, cookie, nullptr));
  if (!reply || reply->format != 32) {
    return {};
  }
  const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes, so 72 bytes give 18 items.
  const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4;
  return {items, items + count};
}

std::optional<FrameExtents> declared_frame_extents(xcb_connection_t* connection,
                                                   xcb_window_t window, xcb_atom_t property) {
  // Left, right, top, bottom.
  const auto items = read_cardinals(connection, window, property, XCB_ATOM_CARDINAL);
  // An unset property, or any count but four, means no extents.
  if (items.size() != 4) {
    return std::nullopt;
  }
  return FrameExtents{static_cast<int>(items[0]), static_cast<int>(items[1]),
                      static_cast<int>(items[2]), static_cast<int>(items[3])};
}

xcb_window_t root_of(xcb_connection_t* connection, xcb_window_t window) {
  const auto reply =
      own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool is_viewable(xcb_connection_t* connection, xcb_window_t window) {
  const auto reply = own(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t outermost_window(xcb_connection_t* connection, xcb_window_t window) {
  while (true) {
    const auto tree =
        own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    // Stops when the parent is the root, when there is no parent, or when the query fails. Each
    // level climbed costs one round trip.
    if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
      return window;
    }
    window = tree->parent;
  }
}

std::optional<Rect> rect_on_screen(xcb_connection_t* connection, xcb_window_t window, Edge edge) {
  const auto geometry =
      own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!geometry) {
    return std::nullopt;
  }
  // Translating the window's own 0, 0 to the root gives its inside corner on screen, however many
  // frames enclose it.
  const auto corner = own(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, geometry->root, 0, 0), nullptr));
  if (!corner) {
    return std::nullopt;
  }
  // With WithBorder, an inside corner at 100, 50, a size of 200 x 100 and a border of 1 give a
  // rectangle at 99, 49 of 202 x 102.
  const int border = edge == Edge::WithBorder ? geometry->border_width : 0;
  return Rect{{corner->dst_x - border, corner->dst_y - border},
              {geometry->width + 2 * border, geometry->height + 2 * border}};
}

}  // namespace shiftpad
