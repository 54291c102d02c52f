// The page built to fail on purpose, for the test of the fatal path: its text allocator
// refuses every block of 4096 bytes or more, so a long enough input makes a command's
// allocation fail while shorter texts work as usual. A page has no environment to read a
// threshold from, so it is fixed here; the module's start-up installs it.
#include "fault/failing_allocator.h"

#include <cstddef>

#include "core/text/text_allocator.h"

namespace {

constexpr std::size_t kFailFromBytes = 4096;

shiftpad::testing::FailingFromSizeAllocator failing_allocator(kFailFromBytes);
[[maybe_unused]] const bool installed = (shiftpad::set_text_allocator(&failing_allocator), true);

}  // namespace
