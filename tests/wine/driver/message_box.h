#pragma once

#include <windows.h>

#include "json_line.h"

namespace driver {

// The message box (dialog class "#32770") that a process has up, or nullptr.
HWND find_message_box(DWORD process_id);
// Its title, its text, whether `owner` owns it, and its OK button's centre.
JsonLine describe_message_box(HWND box, HWND owner);

}  // namespace driver
