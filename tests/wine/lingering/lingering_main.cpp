// The Windows program, whose process lives on for a while after its window has gone: its
// thread keeps COM and answers messages and calls for SHIFTPAD_LINGER_MS milliseconds
// before the program's usual end. In the real program the process ends at once, so a
// client in another process that still holds one of the window's objects could not see
// what a call on it answers once the window has gone.
#include <windows.h>

#include <cstdio>
#include <optional>

#include "core/app/run_application.h"
#include "fault/failing_allocator.h"
#include "platform/win32/run_win32_program.h"

namespace {

constexpr auto kLingerVariable = "SHIFTPAD_LINGER_MS";

// Answers what arrives, cross-process COM calls included, until `milliseconds` are over.
void answer_messages_for(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      DispatchMessageW(&message);
    }
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  const std::optional<std::size_t> linger =
      shiftpad::testing::positive_number_from_environment(kLingerVariable);
  if (!linger) {
    std::fprintf(stderr, "set %s to a positive number of milliseconds\n", kLingerVariable);
    return 2;
  }
  return shiftpad::run_win32_program(instance, [&](shiftpad::PlatformLayer& platform) {
    const int exit_code = shiftpad::run_application(platform);
    answer_messages_for(static_cast<DWORD>(*linger));
    return exit_code;
  });
}
