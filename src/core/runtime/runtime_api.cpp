/*
 * Free functions that forward each call to the one runtime recorded by set_current_runtime, so
 * callers need no reference to it; before a runtime is set, or after nullptr is set, each
 * forwarding call reaches fatal_error through current_runtime.
 */
#include "core/runtime/runtime_api.h"

#include "core/fatal/fatal_error.h"
#include "core/runtime/current_runtime.h"
#include "core/runtime/runtime.h"

namespace shiftpad {
namespace {

// Null until set_current_runtime stores a runtime; runtime_is_running only tests it.
Runtime* running = nullptr;

}  // namespace

void set_current_runtime(Runtime* runtime) { running = runtime; }

bool runtime_is_running() { return running != nullptr; }

Runtime& current_runtime() {
  if (running == nullptr) {
    fatal_error("The runtime has not been started.");
  }
  return *running;
}

void start_runtime() { current_runtime().start_runtime(); }

void register_exit_hook(Handler hook) { current_runtime().register_exit_hook(hook); }

void load_window(UnitId window) { current_runtime().load_window(window); }

void run_message_loop() { current_runtime().run_message_loop(); }

bool raise_event(UnitId window, std::optional<UnitId> control, EventKind event) {
  return current_runtime().raise_event(window, control, event);
}

}  // namespace shiftpad
