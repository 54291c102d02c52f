/*
 * Initialises COM on this thread, builds the link opener and the platform layer for the length of
 * one run, hands the layer to the runner and returns its exit code. COM is undone only when this
 * call's initialisation succeeded.
 */
#include "platform/win32/run_win32_program.h"

#include <objbase.h>

#include "core/app/run_application.h"
#include "platform/win32/win32_link_shell.h"
#include "platform/win32/win32_platform_layer.h"

namespace shiftpad {
namespace {

// The layer keeps a reference to the shell, so the shell is declared first and outlives it.
int run_with_platform(HINSTANCE instance, const std::function<int(PlatformLayer&)>& run) {
  Win32LinkShell link_shell;
  Win32PlatformLayer platform(instance, link_shell);
  return run(platform);
}

}  // namespace

int run_win32_program(HINSTANCE instance) {
  return run_win32_program(instance,
                           [](PlatformLayer& platform) { return run_application(platform); });
}

int run_win32_program(HINSTANCE instance, const std::function<int(PlatformLayer&)>& run) {
  // ShellExecuteW may hand the address to a shell extension, which needs COM.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const int exit_code = run_with_platform(instance, run);
  // S_FALSE, when COM was already initialised, counts as success and is balanced too;
  // RPC_E_CHANGED_MODE is not.
  if (SUCCEEDED(com)) {
    CoUninitialize();
  }
  return exit_code;
}

}  // namespace shiftpad
