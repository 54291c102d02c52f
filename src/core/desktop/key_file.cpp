/*
 * Scans key-file text line by line without building any structure. find_key_file_entry tracks
 * whether the latest group header matches and returns a view into the caller's text.
 * key_file_value then unescapes that view into an owned string, and split_list cuts list values
 * apart. Returned views live only as long as the text passed in.
 */
#include "core/desktop/key_file.h"

#include <algorithm>

namespace shiftpad {
namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return text.substr(text.size());
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool is_group_header(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool is_header_of(std::string_view line, std::string_view group) {
  // Checks only the length and the name between the brackets; the caller has already seen "[" at
  // the start and "]" at the end.
  return line.size() == group.size() + 2 && line.substr(1, group.size()) == group;
}

// The value of a "Key=Value" line (already trimmed) whose key is `key`.
std::optional<std::string_view> value_of_entry(std::string_view line, std::string_view key) {
  const std::size_t equals = line.find('=');
  // The line is already trimmed, so "=" at position 0 means an empty key. Blanks before "=" are
  // ignored, so "Exec = x" matches key "Exec".
  if (equals == 0 || equals == std::string_view::npos || trimmed(line.substr(0, equals)) != key) {
    return std::nullopt;
  }
  return trimmed(line.substr(equals + 1));
}

char unescaped(char escape) {
  switch (escape) {
    case 's':
      return ' ';
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    default:
      return escape;
  }
}

}  // namespace

std::optional<std::string_view> find_key_file_entry(std::string_view text, std::string_view group,
                                                    std::string_view key) {
  bool in_group = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    if (is_group_header(line)) {
      // Any later header turns the flag off again, and a repeated header of the wanted group turns
      // it back on, so every copy of the group is searched.
      in_group = is_header_of(line, group);
      continue;
    }
    if (in_group) {
      if (const auto value = value_of_entry(line, key)) {
        return value;
      }
    }
  }
  return std::nullopt;
}

std::string unescape_key_file_value(std::string_view written) {
  std::string value;
  value.reserve(written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    // A trailing lone backslash is copied as is. For example, "a\sb" gives "a b", "\x" stays "\x"
    // and "\\" gives one backslash.
    if (written[i] != '\\' || i + 1 == written.size()) {
      value += written[i];
      continue;
    }
    const char escape = written[++i];
    const char resolved = unescaped(escape);
    if (resolved == escape && escape != '\\') {
      value += '\\';  // not one of the five: kept as written
    }
    value += resolved;
  }
  return value;
}

std::optional<std::string> key_file_value(std::string_view text, std::string_view group,
                                          std::string_view key) {
  const auto written = find_key_file_entry(text, group, key);
  if (!written) {
    return std::nullopt;
  }
  return unescape_key_file_value(*written);
}

std::vector<std::string> split_list(std::string_view value, char separator) {
  std::vector<std::string> items;
  while (!value.empty()) {
    // min turns npos into the remaining size, so the last item needs no separator: "a;;b;" yields
    // "a" and "b".
    const std::size_t end = std::min(value.find(separator), value.size());
    if (end > 0) {
      items.emplace_back(value.substr(0, end));
    }
    value.remove_prefix(std::min(end + 1, value.size()));
  }
  return items;
}

}  // namespace shiftpad
