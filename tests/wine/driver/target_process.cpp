/*
 * Starts and tracks the program under test. start first ends and releases any earlier process. It
 * sets the given variables only while CreateProcessW runs, then polls every millisecond until the
 * main window is visible or the process has exited, and records the time taken. wait_for_exit and
 * terminate work from the stored process handle, and release closes the handles and clears the
 * state so that a fresh start can follow.
 */
#include "target_process.h"

#include "window_facts.h"

namespace driver {
namespace {

constexpr auto kMainWindowClass = L"ShiftpadWindow";
constexpr DWORD kStartTimeoutMs = 20000;

// Sets the variables for the child to inherit and takes them away again afterwards, so
// that one start's variables do not leak into the next.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::vector<std::wstring>& entries) {
    for (const std::wstring& entry : entries) {
      const std::size_t equals = entry.find(L'=');
      names_.push_back(entry.substr(0, equals));
      // For an entry A=B=C the name is A and the value is B=C, since only the first '=' splits.
      SetEnvironmentVariableW(names_.back().c_str(), entry.substr(equals + 1).c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ScopedEnvironment(ScopedEnvironment&&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment&&) = delete;
  ~ScopedEnvironment() {
    for (const std::wstring& name : names_) {
      // Passing nullptr deletes the variable rather than restoring an earlier value.
      SetEnvironmentVariableW(name.c_str(), nullptr);
    }
  }

 private:
  std::vector<std::wstring> names_;
};

}  // namespace

std::int64_t now_us() {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER count{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  // Splitting the count into whole seconds and a remainder keeps count * 1'000'000 from
  // overflowing. For example, count 25 at frequency 10 gives 2 * 1'000'000 + 5 * 1'000'000 / 10 =
  // 2'500'000.
  return count.QuadPart / frequency.QuadPart * 1'000'000 +
         count.QuadPart % frequency.QuadPart * 1'000'000 / frequency.QuadPart;
}

TargetProcess::~TargetProcess() {
  terminate();
  release();
}

bool TargetProcess::start(const std::wstring& exe, const std::vector<std::wstring>& environment) {
  terminate();
  release();
  std::wstring command_line = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  const ScopedEnvironment scoped(environment);
  const std::int64_t created = now_us();
  if (CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &info_) == FALSE) {
    return false;
  }
  const auto shown = [this] { return window_ != nullptr && IsWindowVisible(window_) != FALSE; };
  // A 1 ms poll, so that the start-up time is measured to the millisecond.
  poll_until(
      kStartTimeoutMs,
      [this, &shown] {
        window_ = find_main_window();
        // If the process exits before its window shows, the wait ends early and start returns
        // false.
        return shown() || wait_for_exit(0).has_value();
      },
      1);
  startup_us_ = now_us() - created;
  return shown();
}

HWND TargetProcess::find_main_window() const {
  return find_top_level_window(info_.dwProcessId, kMainWindowClass, false);
}

std::optional<DWORD> TargetProcess::wait_for_exit(DWORD milliseconds) const {
  if (info_.hProcess == nullptr ||
      WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

void TargetProcess::terminate() const {
  // Only a process that is still running is killed, with exit code 1, and it is waited on for up
  // to five seconds.
  if (info_.hProcess != nullptr && !wait_for_exit(0)) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 5000);
  }
}

void TargetProcess::release() {
  if (info_.hProcess != nullptr) {
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  info_ = {};
  window_ = nullptr;
}

}  // namespace driver
