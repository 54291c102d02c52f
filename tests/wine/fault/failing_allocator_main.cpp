// The Windows program with a text allocator that refuses every block of at least
// SHIFTPAD_FAIL_BLOCKS_FROM bytes, so that a long enough input makes a command's
// allocation fail while shorter texts work as usual.
//
// It also shows whether the process went through its exit path. The exit hook is the
// program's own empty routine and runs in the runtime's exit step, which run_win32_program
// returns from; the C run time's exit handlers come after. A fatal error skips all of it.
// So this build writes one line to the file SHIFTPAD_EXIT_MARKER names when
// run_win32_program returns, and another from an exit handler: after a close the file
// holds both, after a fatal error it does not exist.
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/text/text_allocator.h"
#include "fault/failing_allocator.h"
#include "platform/win32/run_win32_program.h"

namespace {

constexpr auto kThresholdVariable = "SHIFTPAD_FAIL_BLOCKS_FROM";
constexpr auto kMarkerVariable = L"SHIFTPAD_EXIT_MARKER";

void append_to_marker(std::string_view line) {
  std::array<wchar_t, MAX_PATH> path{};
  if (GetEnvironmentVariableW(kMarkerVariable, path.data(), MAX_PATH) == 0) {
    return;
  }
  HANDLE file = CreateFileW(path.data(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

void mark_exit_handlers() { append_to_marker("exit handlers\n"); }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  const std::optional<std::size_t> threshold =
      shiftpad::testing::positive_number_from_environment(kThresholdVariable);
  if (!threshold) {
    // A misconfigured run must not pass for the real program.
    std::fprintf(stderr, "set %s to a positive number of bytes\n", kThresholdVariable);
    return 2;
  }
  static shiftpad::testing::FailingFromSizeAllocator allocator(*threshold);
  shiftpad::set_text_allocator(&allocator);
  std::atexit(mark_exit_handlers);
  const int exit_code = shiftpad::run_win32_program(instance);
  append_to_marker("exit step\n");
  return exit_code;
}
