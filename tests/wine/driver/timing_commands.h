#pragma once

#include <windows.h>

#include "commands.h"

namespace driver {

// The benchmark's verbs; false when `command` is none of them.
//   time_click BUTTON OUTPUT  microseconds from clicking the button until the output box
//                     shows a text and has painted it
//   time_key ID KEY   microseconds from pressing a named key (user_input.h) until the
//                     control's text has changed and it has painted
//   paint ID          returns once the control has painted what it holds
bool run_timing_command(Session& session, const Command& command);

}  // namespace driver
