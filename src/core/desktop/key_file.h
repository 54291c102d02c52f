#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shiftpad {

// Freedesktop key files (desktop entries, mimeapps.list, mimeinfo.cache) as UTF-8 text:
// "[Group]" header lines, "Key=Value" lines and "#" comments, one to a line.

// Where the value of `key` in group `group` stands in `text`: the first such entry, with
// the blanks around "=" and at the line's ends left out (a "\r" before the line break
// too), nothing unescaped. Locale-suffixed keys (Name[de]) are other keys. nullopt when
// the group or the key is missing.
std::optional<std::string_view> find_key_file_entry(std::string_view text, std::string_view group,
                                                    std::string_view key);

// A value as written with the string escapes \s \n \t \r \\ resolved. Any other backslash
// stays, with the character after it ("\;" inside a list is the list's business).
std::string unescape_key_file_value(std::string_view written);

// The value of `key` in group `group`, unescaped.
std::optional<std::string> key_file_value(std::string_view text, std::string_view group,
                                          std::string_view key);

// The items of a list value separated by `separator`, empty items dropped.
std::vector<std::string> split_list(std::string_view value, char separator);

}  // namespace shiftpad
