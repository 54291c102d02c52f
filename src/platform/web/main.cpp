// The module's entry points, which the page's loader calls.
#include <array>
#include <cstdint>

#include "core/app/main_form.h"
#include "core/app/run_application.h"
#include "platform/web/web_platform_layer.h"

namespace {

shiftpad::WebPlatformLayer& page_layer() {
  static shiftpad::WebPlatformLayer layer;
  return layer;
}

// Where the loader keeps the suspended message loop's stack (asyncify's data): a few
// frames from the entry point to the loop's wait.
struct AsyncifyData {
  std::uint32_t current = 0;
  std::uint32_t end = 0;
  alignas(8) std::array<std::byte, 16384> stack{};
};
AsyncifyData asyncify_data;

}  // namespace

extern "C" {

__attribute__((export_name("shiftpad_asyncify_data"))) AsyncifyData* shiftpad_asyncify_data() {
  return &asyncify_data;
}

// Where the page writes each message before it resumes the loop.
__attribute__((export_name("shiftpad_mailbox"))) shiftpad::PageMessage* shiftpad_mailbox() {
  return &page_layer().mailbox();
}

// Runs the program until its message loop first waits. Each later call resumes the loop
// (the loader rewinds the module into it) with one message in the mailbox.
__attribute__((export_name("shiftpad_run"))) std::int32_t shiftpad_run() {
  return shiftpad::run_application(page_layer(), shiftpad::page_form());
}
}
