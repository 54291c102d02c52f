#pragma once

namespace shiftpad {

class Runtime;

// The runtime that run_program's operations reach: the one run_application made.
// At most one runtime lives at a time: the globals it installs (this one, the fatal error
// reporter, the window operations) are the process's.
void set_current_runtime(Runtime* runtime);
bool runtime_is_running();
Runtime& current_runtime();

}  // namespace shiftpad
