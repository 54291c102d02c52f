#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json_line.h"

namespace driver {

// What another process can read of the program's windows through Win32 calls.

// Title, class, styles, the outer rectangle, the client area and the X11 window behind it.
// (The icons are read from the X window: Wine keeps icon handles per process.)
JsonLine describe_window(HWND window);
// Class, text, styles, places in the client area and on the screen; the text limit of an
// edit box.
JsonLine describe_control(HWND control);
// Where the keyboard focus of the program's UI thread is, as a control id of `window`.
JsonLine describe_focus(HWND window, DWORD ui_thread);
// The width an edit box's text takes up to its last character (EM_POSFROMCHAR), which
// scales with the box's font: the font itself is out of reach (under Wine WM_GETFONT
// answers another process no handle).
std::optional<std::int64_t> text_width(HWND edit_box);

// A top-level window of the process with this window class (visible ones only when
// `visible_only`), or nullptr.
HWND find_top_level_window(DWORD process_id, std::wstring_view class_name, bool visible_only);

// The text a window holds, asked for with WM_GETTEXT as any other program would.
std::optional<std::wstring> window_text(HWND window);
// Replaces the text with WM_SETTEXT; false when the window did not answer.
bool set_window_text(HWND window, const std::wstring& text);

// The centre of a control and a point relative to its top-left corner, on the screen.
POINT control_centre(HWND control);
POINT control_point(HWND control, POINT offset);

}  // namespace driver
