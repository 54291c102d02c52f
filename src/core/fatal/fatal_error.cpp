/*
 * Holds the single process-wide reporter pointer that fatal_error consults. While a guard lives,
 * it points the new-handler at out_of_memory, saving and restoring the handler it replaced.
 */
#include "core/fatal/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace shiftpad {
namespace {

FatalErrorReporter* current_reporter = nullptr;

}  // namespace

void set_fatal_error_reporter(FatalErrorReporter* reporter) { current_reporter = reporter; }

void fatal_error(std::string_view message) {
  if (current_reporter != nullptr) {
    current_reporter->report_fatal_error(message);
  }
  // report_fatal_error is [[noreturn]], so this stderr path and _Exit, which skips exit handlers,
  // run only when no reporter is installed.
  std::fprintf(stderr, "shiftpad: fatal error: %.*s\n", static_cast<int>(message.size()),
               message.data());
  std::fflush(stderr);
  std::_Exit(-1);
}

void out_of_memory() { fatal_error("Out of memory: a block of memory could not be allocated."); }

OutOfMemoryGuard::OutOfMemoryGuard() noexcept : previous_(std::set_new_handler(out_of_memory)) {}

OutOfMemoryGuard::~OutOfMemoryGuard() { std::set_new_handler(previous_); }

}  // namespace shiftpad
