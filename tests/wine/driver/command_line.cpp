/*
 * Splits one line from the test into a verb and its words, decodes texts sent as UTF-16 hex, and
 * parses numbers that must fill their whole word.
 */
#include "command_line.h"

#include <charconv>

namespace driver {

Command split_command(std::string_view line) {
  Command command;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    // A run of blanks makes empty words, which are skipped: "click  1f" gives the verb "click" and
    // the words {"1f"}.
    if (end > start) {
      const std::string word(line.substr(start, end - start));
      if (command.verb.empty()) {
        command.verb = word;
      } else {
        command.words.push_back(word);
      }
    }
    start = end + 1;
  }
  return command;
}

std::optional<std::wstring> decode_utf16_hex(std::string_view word) {
  if (word == "-") {
    return std::wstring();
  }
  // Each code unit takes four hex digits, so "00410042" gives L"AB"; any length that is not a
  // multiple of four is refused.
  if (word.size() % 4 != 0) {
    return std::nullopt;
  }
  std::wstring text;
  text.reserve(word.size() / 4);
  for (std::size_t i = 0; i < word.size(); i += 4) {
    const std::optional<std::int64_t> unit = parse_number(word.substr(i, 4), 16);
    if (!unit) {
      return std::nullopt;
    }
    text.push_back(static_cast<wchar_t>(*unit));
  }
  return text;
}

std::optional<std::int64_t> parse_number(std::string_view word, int base) {
  std::int64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value, base);
  // The whole word must be digits of the base, and an empty word is refused.
  if (error != std::errc() || stop != end || word.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace driver
