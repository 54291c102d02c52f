// Checks the code-page-936 codec on arbitrary input, read once as bytes and once as
// UTF-16 code units: every byte string without NUL comes back exactly, and every UTF-16
// text (lone surrogates and unencodable characters included) settles after one round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/codec/cp936_codec.h"
#include "fuzz_support.h"

namespace shiftpad {
namespace {

using fuzz::check;

void check_bytes_come_back(std::string_view input) {
  // A text ends at its first NUL, so no byte string the boxes hold contains one.
  std::string bytes(input);
  std::erase(bytes, '\0');
  const std::u16string text = decode_cp936(bytes);
  check(text.find(u'\0') == std::u16string::npos);
  check(text.size() <= bytes.size());
  check(encode_cp936(text) == bytes);
}

// Little-endian pairs of bytes; an odd last byte is left over.
std::u16string code_units_of(std::string_view input) {
  std::u16string text(input.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto low = static_cast<unsigned char>(input[2 * i]);
    const auto high = static_cast<unsigned char>(input[(2 * i) + 1]);
    text[i] = static_cast<char16_t>((high << 8U) | low);
  }
  return text;
}

void check_text_settles(const std::u16string& text) {
  const std::string once = encode_cp936(text);
  check(once.find('\0') == std::string::npos);
  check(once.size() <= 2 * text.size());
  check(encode_cp936(decode_cp936(once)) == once);
}

}  // namespace
}  // namespace shiftpad

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = shiftpad::fuzz::bytes_of(data, size);
  shiftpad::check_bytes_come_back(input);
  shiftpad::check_text_settles(shiftpad::code_units_of(input));
  return 0;
}
