// The fatal paths where GoogleTest has no death tests (WebAssembly has no child process):
// `fatal_path CASE` runs one case, which must end the process on the fatal path; ctest
// reads what it printed. Anything that returns prints "survived".
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "core/app/main_form.h"
#include "core/commands/commands.h"
#include "core/commands/window_operations.h"
#include "core/runtime/runtime.h"
#include "core/text/byte_text.h"
#include "core/text/text_allocator.h"
#include "platform/null/null_platform.h"

namespace shiftpad {
namespace {

// Read at run time, so that the compiler cannot see the request fail and drop it.
volatile std::size_t no_heap_can_give = std::numeric_limits<std::size_t>::max() - 4096;

// A failing operator new inside the runtime: libc++ built without exceptions calls the
// new-handler, which the runtime's guard makes its fatal path, message and all.
void operator_new_in_the_runtime() {
  NullPlatform platform;
  const Runtime runtime(platform, main_form());
  platform.before_process_ends = [&platform] {
    const std::u16string& shown = platform.fatal_message();
    std::fprintf(stderr, "message=%s\n", std::string(shown.begin(), shown.end()).c_str());
  };
  void* block = ::operator new(no_heap_can_give);
  std::printf("survived %p\n", block);
  ::operator delete(block);
}

void text_of_2_gib() {
  const char* block = allocate_text_block(kLargestTextBlock + 1);
  std::printf("survived %p\n", static_cast<const void*>(block));
}

// Two texts just under 2 GiB each, joined: 2 x (2^31 - 1) + 1 bytes still fits a 32-bit
// size_t, so the join is refused rather than allocating a wrapped size and writing past
// it. The lengths are claimed only: the refusal comes before a byte is read.
void two_texts_joined_past_2_gib() {
  static std::array<char, 2> small_block{'x', '\0'};
  const ByteText half = ByteText::adopt(small_block.data(), kLargestTextBlock - 1);
  const ByteText joined = join_texts(half, half);
  std::printf("survived %zu\n", joined.bytes().size());
}

// Refuses the request numbered `refuse_at` (1-based).
class RefusingAllocator final : public TextAllocator {
 public:
  explicit RefusingAllocator(std::size_t refuse_at) : refuse_at_(refuse_at) {}
  void* try_allocate(std::size_t size) override {
    return ++requests_ == refuse_at_ ? nullptr : std::malloc(size);
  }
  void release(void* block) override { std::free(block); }

 private:
  std::size_t refuse_at_;
  std::size_t requests_ = 0;
};

// Reads "abc" from both boxes; a write to the output box says so.
class OutputBoxTripwire final : public WindowOperations {
 public:
  ByteText read_control_text(UnitId /*window*/, UnitId /*control*/) override {
    return ByteText::copy_of("abc");
  }
  void write_control_text(UnitId /*window*/, UnitId /*control*/,
                          const ByteText& /*text*/) override {
    std::printf("the output box was written\n");
  }
  void focus_control(UnitId /*window*/, UnitId /*control*/) override {}
};

// A click needs three blocks (the two reads, the result); refusing any ends the process
// before the output box is written.
void encrypt_with_block_refused(std::size_t refused) {
  OutputBoxTripwire window;
  install_window_operations(&window);
  RefusingAllocator allocator(refused);
  set_text_allocator(&allocator);
  handle_encrypt_click();
  std::printf("survived\n");
}

int run_case(std::string_view name) {
  if (name == "operator_new_in_the_runtime") {
    operator_new_in_the_runtime();
  } else if (name == "text_of_2_gib") {
    text_of_2_gib();
  } else if (name == "two_texts_joined_past_2_gib") {
    two_texts_joined_past_2_gib();
  } else if (name.starts_with("encrypt_with_block_refused_")) {
    encrypt_with_block_refused(static_cast<std::size_t>(name.back() - '0'));
  } else {
    std::fprintf(stderr, "no case %.*s\n", static_cast<int>(name.size()), name.data());
    return 2;
  }
  return 0;
}

}  // namespace
}  // namespace shiftpad

int main(int argc, char** argv) { return argc == 2 ? shiftpad::run_case(argv[1]) : 2; }
