#pragma once

// What both platforms' fault builds share: a text allocator that refuses blocks from a
// given size on, and the positive numbers they read from the environment.
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/text/text_allocator.h"

namespace shiftpad::testing {

class FailingFromSizeAllocator final : public TextAllocator {
 public:
  explicit FailingFromSizeAllocator(std::size_t threshold) : threshold_(threshold) {}
  void* try_allocate(std::size_t size) override {
    return size >= threshold_ ? nullptr : std::malloc(size);
  }
  void release(void* block) override { std::free(block); }

 private:
  std::size_t threshold_;
};

// The variable's value as a positive decimal number; nullopt when it is unset or not one.
inline std::optional<std::size_t> positive_number_from_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) {
    return std::nullopt;
  }
  const std::string_view text(value);
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number == 0) {
    return std::nullopt;
  }
  return number;
}

}  // namespace shiftpad::testing
