#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace driver {

// The program under test: started by the driver, so that its main thread and its real
// 32-bit exit code are known, and found by its main window's class.
class TargetProcess {
 public:
  TargetProcess() = default;
  TargetProcess(const TargetProcess&) = delete;
  TargetProcess& operator=(const TargetProcess&) = delete;
  TargetProcess(TargetProcess&&) = delete;
  TargetProcess& operator=(TargetProcess&&) = delete;
  ~TargetProcess();

  // Starts `exe` with `environment` (NAME=VALUE entries) added to the driver's own, and
  // waits until its main window is visible. Returns false when it did not come up.
  // startup_us() is then the time from CreateProcessW to the visible window.
  bool start(const std::wstring& exe, const std::vector<std::wstring>& environment);
  // The exit code once the process has ended within `milliseconds`, else nullopt.
  std::optional<DWORD> wait_for_exit(DWORD milliseconds) const;
  void terminate() const;

  HWND window() const { return window_; }
  HWND control(int id) const { return GetDlgItem(window_, id); }
  DWORD process_id() const { return info_.dwProcessId; }
  // The thread that the process started on; the program promises it is the UI thread.
  DWORD main_thread_id() const { return info_.dwThreadId; }
  HANDLE process() const { return info_.hProcess; }
  std::int64_t startup_us() const { return startup_us_; }

 private:
  HWND find_main_window() const;
  void release();

  PROCESS_INFORMATION info_{};
  HWND window_ = nullptr;
  std::int64_t startup_us_ = 0;
};

// Polls `done` every `interval_ms` for up to `milliseconds`; returns its last answer.
template <typename Predicate>
bool poll_until(DWORD milliseconds, Predicate done, DWORD interval_ms = 10) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  while (!done()) {
    if (GetTickCount64() > deadline) {
      return false;
    }
    Sleep(interval_ms);
  }
  return true;
}

// Microseconds on the performance counter, for the timing commands.
std::int64_t now_us();

}  // namespace driver
