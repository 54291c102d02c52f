/*
 * Runs the program against a platform layer and a window form and returns the exit step's code.
 */
#include "core/app/run_application.h"

#include "core/app/main_form.h"
#include "core/app/program.h"
#include "core/runtime/runtime.h"

namespace shiftpad {

// The runtime exists before run_program starts and until exit_step returns.
int run_application(PlatformLayer& platform, const WindowForm& form) {
  Runtime runtime(platform, form);
  run_program();
  return runtime.exit_step();
}

int run_application(PlatformLayer& platform) { return run_application(platform, main_form()); }

}  // namespace shiftpad
