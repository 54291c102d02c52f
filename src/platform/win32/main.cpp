/*
 * Windows entry point: hands the instance to run_win32_program and returns its exit code.
 */
#include <windows.h>

#include "platform/win32/run_win32_program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  return shiftpad::run_win32_program(instance);
}
