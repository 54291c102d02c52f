#pragma once

// __STDCPP_THREADS__ is the standard's own sign that a program can have more than one
// thread. Without it (wasm32-wasi, whose libc++ has no std::thread) there is one thread, so
// every caller is the UI thread.
#if defined(__STDCPP_THREADS__)
#include <thread>
#endif

namespace shiftpad {

#if defined(__STDCPP_THREADS__)
using ThreadIdentity = std::thread::id;

inline ThreadIdentity current_thread() noexcept { return std::this_thread::get_id(); }
#else
struct ThreadIdentity {
  friend bool operator==(ThreadIdentity, ThreadIdentity) noexcept = default;
};

inline ThreadIdentity current_thread() noexcept { return {}; }
#endif

}  // namespace shiftpad
