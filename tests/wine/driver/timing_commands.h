#pragma once

#include <windows.h>

#include "commands.h"

namespace driver {

// Waits until the control has painted what it was last given: its pending paint now, then
// a round trip through the window's thread, so that nothing of the change is left queued.
void wait_for_paint(HWND control, HWND window);

// The benchmark's verbs that are not in commands.cpp; false when `command` is none of them.
//   time_key ID KEY   microseconds from pressing a named key (user_input.h) until the
//                     control's text has changed and it has painted
//   paint ID          returns once the control has painted what it holds
bool run_timing_command(Session& session, const Command& command);

}  // namespace driver
