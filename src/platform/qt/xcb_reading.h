#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/form/geometry.h"
#include "core/rules/window_placement.h"

namespace shiftpad {

// What the Qt layer reads from the X server, in device pixels. All of it answers
// "nothing" rather than fail when the server has no answer.

// Qt's own connection, or nullptr on a platform other than X11.
xcb_connection_t* qt_xcb_connection();

xcb_atom_t intern_atom(xcb_connection_t* connection, std::string_view name);

// The 32-bit items of a window property, empty when it is not set.
std::vector<std::uint32_t> read_cardinals(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type);

// The window's _NET_FRAME_EXTENTS (`property`), when the window manager has set it.
std::optional<FrameExtents> declared_frame_extents(xcb_connection_t* connection,
                                                   xcb_window_t window, xcb_atom_t property);

xcb_window_t root_of(xcb_connection_t* connection, xcb_window_t window);

// Whether the window and all its ancestors are mapped.
bool is_viewable(xcb_connection_t* connection, xcb_window_t window);

// The root's child that holds the window: a window manager's outermost frame, or the
// window itself while it is not reparented.
xcb_window_t outermost_window(xcb_connection_t* connection, xcb_window_t window);

// The window's rectangle on the screen: inside its border for the client area (`Inside`),
// border included for a frame (`WithBorder`).
enum class Edge { Inside, WithBorder };
std::optional<Rect> rect_on_screen(xcb_connection_t* connection, xcb_window_t window, Edge edge);

}  // namespace shiftpad
