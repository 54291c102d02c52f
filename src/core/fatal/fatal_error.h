#pragma once

#include <new>
#include <string_view>

namespace shiftpad {

// Ends the process after a failure the program cannot go on from: an allocation that
// fails, a window or control that cannot be found or created. The runtime reports the
// failure itself; the program's own code never sees it. This is the bottom of the core:
// the text allocator, the commands and the runtime all end here.
[[noreturn]] void fatal_error(std::string_view message);

// The one answer to memory running out, from the text allocator or from operator new.
[[noreturn]] void out_of_memory();

// Returns work(); a std::bad_alloc out of it ends in out_of_memory(), as a failing
// operator new does under OutOfMemoryGuard. For a toolkit that allocates its strings
// outside operator new and reports failure by throwing.
template <typename Work>
decltype(auto) ending_bad_alloc_in_out_of_memory(Work&& work) {
#if defined(__cpp_exceptions)
  try {
    return work();
  } catch (const std::bad_alloc&) {
    out_of_memory();
  }
#else
  // Built without exceptions (wasm32), nothing throws: allocation failures reach the
  // new-handler, which OutOfMemoryGuard makes out_of_memory().
  return work();
#endif
}

// Who reports a fatal error. Without one, the report goes to stderr and the process ends
// with exit code -1 at once, without running exit handlers.
class FatalErrorReporter {
 public:
  virtual ~FatalErrorReporter() = default;
  [[noreturn]] virtual void report_fatal_error(std::string_view message) = 0;
};

// Installs the reporter that the running runtime provides; nullptr restores the default.
void set_fatal_error_reporter(FatalErrorReporter* reporter);

// While a guard lives, a failing operator new anywhere in the process ends in
// out_of_memory() instead of throwing std::bad_alloc through the toolkit's event
// dispatch, which would abort without a word. The runtime holds one.
class OutOfMemoryGuard {
 public:
  OutOfMemoryGuard() noexcept;
  ~OutOfMemoryGuard();
  OutOfMemoryGuard(const OutOfMemoryGuard&) = delete;
  OutOfMemoryGuard& operator=(const OutOfMemoryGuard&) = delete;
  OutOfMemoryGuard(OutOfMemoryGuard&&) = delete;
  OutOfMemoryGuard& operator=(OutOfMemoryGuard&&) = delete;

 private:
  void (*previous_)();
};

}  // namespace shiftpad
