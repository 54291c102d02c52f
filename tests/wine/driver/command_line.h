#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// One command from the test: a verb and its words, split at blanks. Texts travel as
// UTF-16 code units in hexadecimal, four digits each ("-" for the empty text), so that
// any text, a lone surrogate included, crosses the pipe unchanged.
struct Command {
  std::string verb;
  std::vector<std::string> words;
};

Command split_command(std::string_view line);

std::optional<std::wstring> decode_utf16_hex(std::string_view word);
std::optional<std::int64_t> parse_number(std::string_view word, int base = 10);

}  // namespace driver
