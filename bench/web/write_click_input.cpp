// Writes one of the click benchmark's inputs (bench/click_inputs.h) as UTF-8 into a file, for
// the page's benchmark to paste: write_click_input KIND BYTES FILE, KIND "random" or "prose".
// A file, since Node's WASI gives up on a pipe that is full.
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "click_inputs.h"

namespace {

// Every character of the inputs is in the Basic Multilingual Plane and no surrogate.
std::string utf8_of(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (const char16_t unit : text) {
    const auto code = static_cast<unsigned>(unit);
    if (code < 0x80U) {
      out += static_cast<char>(code);
    } else if (code < 0x800U) {
      out += static_cast<char>(0xC0U | (code >> 6U));
      out += static_cast<char>(0x80U | (code & 0x3FU));
    } else {
      out += static_cast<char>(0xE0U | (code >> 12U));
      out += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
      out += static_cast<char>(0x80U | (code & 0x3FU));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: write_click_input random|prose BYTES FILE\n", stderr);
    return 2;
  }
  const std::string_view bytes_text(argv[2]);
  std::size_t bytes = 0;
  std::from_chars(bytes_text.data(), bytes_text.data() + bytes_text.size(), bytes);
  const std::string text = utf8_of(shiftpad::input_of(argv[1], bytes));
  std::FILE* file = std::fopen(argv[3], "wb");
  if (file == nullptr) {
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}
