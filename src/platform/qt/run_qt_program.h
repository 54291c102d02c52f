#pragma once

#include <functional>

#include "core/runtime/platform_layer.h"

namespace shiftpad {

// The Linux program from start to exit: the application object, the platform layer
// with the desktop's link opener and the quit signals, then the runtime. Returns the
// exit code for main to return.
int run_qt_program(int argc, char** argv);

// The same, with `run` in place of the runtime's run_application: a test build's, which
// runs the program on its own form or watches the platform layer's calls.
int run_qt_program(int argc, char** argv, const std::function<int(PlatformLayer&)>& run);

}  // namespace shiftpad
