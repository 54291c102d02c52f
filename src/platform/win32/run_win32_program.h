#pragma once

#include <windows.h>

namespace shiftpad {

// The Windows program from start to exit: COM for the shell, the platform layer with the
// Windows link opener, then the runtime. Returns the exit code for wWinMain to return.
int run_win32_program(HINSTANCE instance);

}  // namespace shiftpad
