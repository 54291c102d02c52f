#pragma once

#include <windows.h>

#include <functional>

#include "core/runtime/platform_layer.h"

namespace shiftpad {

// The Windows program from start to exit: COM for the shell, the platform layer with the
// Windows link opener, then the runtime. Returns the exit code for wWinMain to return.
int run_win32_program(HINSTANCE instance);

// The same, with `run` in place of the runtime's run_application: a test build's, which
// runs the program on its own form or watches the platform layer's calls.
int run_win32_program(HINSTANCE instance, const std::function<int(PlatformLayer&)>& run);

}  // namespace shiftpad
