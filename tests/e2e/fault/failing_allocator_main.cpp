// The Linux program built to fail on purpose, for the end-to-end tests of the fatal path:
//  - SHIFTPAD_FAIL_BLOCKS_FROM=N: the text allocator refuses every block of N bytes or
//    more, so a long enough input makes a command's text allocation fail;
//  - SHIFTPAD_FAIL_NEW_AT=N: inside a command (a click on either button), the N-th call
//    of operator new on the UI thread fails, as it would when memory runs out. Only the
//    program's own calls count: those before the output box's text is handed to the
//    edit control, whose own work on it is the toolkit's;
//  - SHIFTPAD_COUNT_NEW=1: prints after each command how many such calls it made, so a
//    test knows how many there are to fail in turn.
// A C run-time exit handler writes "exit handlers ran" to stderr, so a test sees that the
// fatal path ends the process without them and an ordinary close runs them.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "core/app/main_form.h"
#include "core/app/run_application.h"
#include "core/commands/commands.h"
#include "fault/failing_allocator.h"
#include "fault/forwarding_platform.h"
#include "platform/qt/run_qt_program.h"

namespace {

// Only the UI thread's calls inside a command count: Qt's other threads allocate too.
thread_local bool inside_command = false;
std::size_t calls_in_command = 0;
std::size_t fail_at = 0;  // 0: none fails
bool count_calls = false;

class CommandScope {
 public:
  CommandScope() {
    calls_in_command = 0;
    inside_command = true;
  }
  ~CommandScope() {
    inside_command = false;
    if (count_calls) {
      std::fprintf(stderr, "operator new calls in the command: %zu\n", calls_in_command);
    }
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
  CommandScope(CommandScope&&) = delete;
  CommandScope& operator=(CommandScope&&) = delete;
};

void watched_decrypt_click() {
  const CommandScope scope;
  shiftpad::handle_decrypt_click();
}

void watched_encrypt_click() {
  const CommandScope scope;
  shiftpad::handle_encrypt_click();
}

void report_exit_handlers() { std::fputs("exit handlers ran\n", stderr); }

// The main form with the commands watched.
class WatchedForm {
 public:
  WatchedForm()
      : controls_(shiftpad::main_form().controls.begin(), shiftpad::main_form().controls.end()) {
    for (shiftpad::ControlForm& control : controls_) {
      if (control.id == shiftpad::units::按钮1) {
        control.bindings = decrypt_;
      } else if (control.id == shiftpad::units::按钮2) {
        control.bindings = encrypt_;
      }
    }
    form_.controls = controls_;
  }
  const shiftpad::WindowForm& form() const { return form_; }

 private:
  std::array<shiftpad::EventBinding, 1> decrypt_{
      {{shiftpad::EventKind::Clicked, watched_decrypt_click}}};
  std::array<shiftpad::EventBinding, 1> encrypt_{
      {{shiftpad::EventKind::Clicked, watched_encrypt_click}}};
  std::vector<shiftpad::ControlForm> controls_;
  shiftpad::WindowForm form_ = shiftpad::main_form();
};

}  // namespace

// Fails the chosen call inside a command the way the standard operator new does when
// the system has no memory: the new handler first, else std::bad_alloc.
void* operator new(std::size_t size) {
  if (inside_command && ++calls_in_command == fail_at) {
    if (const std::new_handler handler = std::get_new_handler()) {
      handler();
    }
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { std::free(block); }

int main(int argc, char* argv[]) {
  const std::optional<std::size_t> block_limit =
      shiftpad::testing::positive_number_from_environment("SHIFTPAD_FAIL_BLOCKS_FROM");
  fail_at = shiftpad::testing::positive_number_from_environment("SHIFTPAD_FAIL_NEW_AT").value_or(0);
  count_calls =
      shiftpad::testing::positive_number_from_environment("SHIFTPAD_COUNT_NEW").has_value();
  if (!block_limit && fail_at == 0 && !count_calls) {
    // A misconfigured run must not pass for the real program.
    std::fputs("set SHIFTPAD_FAIL_BLOCKS_FROM, SHIFTPAD_FAIL_NEW_AT or SHIFTPAD_COUNT_NEW\n",
               stderr);
    return 2;
  }
  if (block_limit) {
    static shiftpad::testing::FailingFromSizeAllocator allocator(*block_limit);
    shiftpad::set_text_allocator(&allocator);
  }
  static const WatchedForm watched;
  std::atexit(report_exit_handlers);
  return shiftpad::run_qt_program(argc, argv, [](shiftpad::PlatformLayer& platform) {
    shiftpad::testing::ForwardingPlatform watched_platform(platform,
                                                           [] { inside_command = false; });
    return shiftpad::run_application(watched_platform, watched.form());
  });
}
