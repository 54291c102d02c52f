#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace shiftpad::fuzz {

// A broken property ends the run, so that libFuzzer keeps the input that broke it.
inline void check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input's parts between NUL bytes: one more part than there are NULs.
inline std::vector<std::string_view> split_at_nul(std::string_view input) {
  std::vector<std::string_view> parts;
  for (std::size_t nul = input.find('\0'); nul != std::string_view::npos; nul = input.find('\0')) {
    parts.push_back(input.substr(0, nul));
    input.remove_prefix(nul + 1);
  }
  parts.push_back(input);
  return parts;
}

}  // namespace shiftpad::fuzz
