#pragma once

#include "core/form/form_types.h"
#include "core/runtime/platform_layer.h"

namespace shiftpad {

// Runs the program on `platform` from start to the exit step: makes the runtime, calls
// run_program, then the exit step. Returns the exit code for main to return, so that
// the C run time's exit handlers run.
int run_application(PlatformLayer& platform);
// The same with another form, for tests that watch the events.
int run_application(PlatformLayer& platform, const WindowForm& form);

}  // namespace shiftpad
