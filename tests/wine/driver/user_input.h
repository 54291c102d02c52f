#pragma once

#include <windows.h>

#include <string_view>

namespace driver {

// Real input through SendInput, the way the system queues a user's keys and clicks.

// Makes `window` the foreground window, so that keys reach it. Returns whether it is.
bool bring_to_front(HWND window);

// Presses and releases one key, with Shift held around it when `shift`.
void press_key(WORD virtual_key, bool shift);
// The key named `name` ("tab", "shift+tab", "escape", "space", "return", "f1", "end",
// "backspace", "a"); false
// when the name is unknown.
bool press_named_key(std::string_view name);

// Moves the pointer to a point of the primary screen.
void move_pointer(POINT screen);
// Moves the pointer there and clicks the left button: a click of its own, never the
// second half of a double click.
void click_at(POINT screen);

}  // namespace driver
