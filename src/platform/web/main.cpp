// The module's entry points, which the page's loader calls.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/app/main_form.h"
#include "core/app/run_application.h"
#include "platform/web/web_platform_layer.h"

namespace {

shiftpad::WebPlatformLayer& page_layer() {
  static shiftpad::WebPlatformLayer layer;
  return layer;
}

// Where the loader keeps the suspended message loop's stack (asyncify's data: where the
// saved stack goes on, and where its room ends), with room for the few frames from the entry
// point to the loop's wait.
struct AsyncifyData {
  std::byte* current = nullptr;
  std::byte* end = nullptr;
  alignas(8) std::array<std::byte, 16384> stack{};
};
AsyncifyData asyncify_data;

}  // namespace

extern "C" {

// Before each suspension: the saved stack starts empty.
__attribute__((export_name("shiftpad_prepare_suspension"))) AsyncifyData*
shiftpad_prepare_suspension() {
  asyncify_data.current = asyncify_data.stack.data();
  asyncify_data.end = asyncify_data.stack.data() + asyncify_data.stack.size();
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
