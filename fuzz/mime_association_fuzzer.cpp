// Looks up the default application and its Exec line in malformed mimeapps.list,
// mimeinfo.cache and desktop entry texts. Input, parts separated by NUL: an address,
// whose scheme handler's MIME type is looked up (text/html when it has no scheme); a
// desktop entry; a mimeinfo.cache; then any number of mimeapps.list texts. An id stands
// for an installed desktop file when its length is odd, so that both kinds come easily.
// Whatever the texts hold, the chosen id is one that they name for the MIME type and that
// is installed, and the Exec line is one that stands in the desktop entry.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/desktop/desktop_entry.h"
#include "core/desktop/key_file.h"
#include "core/desktop/mime_associations.h"
#include "fuzz_support.h"

namespace shiftpad {
namespace {

using fuzz::check;
using Texts = std::vector<std::string>;

struct Input {
  std::string_view address;
  std::string mime_type;
  std::string_view desktop_entry;
  Texts caches;
  Texts lists;
};

Input parse_input(std::string_view bytes) {
  std::vector<std::string_view> parts = fuzz::split_at_nul(bytes);
  parts.resize(std::max<std::size_t>(parts.size(), 3));
  return Input{
      .address = parts[0],
      .mime_type = scheme_handler_mime_type(parts[0]).value_or(std::string(kWebPageMimeType)),
      .desktop_entry = parts[1],
      .caches = {std::string(parts[2])},
      .lists = Texts(parts.begin() + 3, parts.end())};
}

bool is_installed(std::string_view desktop_id) { return desktop_id.size() % 2 == 1; }

bool is_blank(char c) { return std::string_view(" \t\r\f\v").find(c) != std::string_view::npos; }

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Checks where a found value stands: inside `text`, on a line of its own that reads `key`,
// "=" and the value with nothing but blanks between, below the header of `group`.
void check_entry_stands_in(std::string_view text, std::string_view group, std::string_view key) {
  const auto written = find_key_file_entry(text, group, key);
  if (!written) {
    return;
  }
  check(written->data() >= text.data() && written->data() + written->size() <= text.end());
  check(without_blanks(*written) == *written);
  const auto at = static_cast<std::size_t>(written->data() - text.data());
  const std::size_t line_start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
  const std::size_t line_end = std::min(text.find('\n', at), text.size());
  check(without_blanks(text.substr(at + written->size(), line_end - at - written->size())).empty());
  std::string_view before = without_blanks(text.substr(line_start, at - line_start));
  check(before.ends_with('='));
  before.remove_suffix(1);
  check(without_blanks(before) == key);

  // The nearest header above is the group's.
  std::size_t end = line_start;
  std::string_view header;
  while (end > 0 && header.empty()) {
    const std::size_t start = end == 1 ? 0 : text.rfind('\n', end - 2) + 1;
    const std::string_view line = without_blanks(text.substr(start, end - 1 - start));
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      header = line;
    }
    end = start;
  }
  check(header.size() == group.size() + 2 && header.substr(1, group.size()) == group);
}

bool names(const Texts& texts, std::string_view group, std::string_view mime_type,
           std::string_view id) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
    const auto ids = split_desktop_id_list(key_file_value(text, group, mime_type).value_or(""));
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  });
}

bool names_installed(const Texts& texts, std::string_view group, std::string_view mime_type) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
    const auto ids = split_desktop_id_list(key_file_value(text, group, mime_type).value_or(""));
    return std::any_of(ids.begin(), ids.end(), is_installed);
  });
}

std::optional<std::string> check_default_application(const Input& in) {
  auto id = default_application_for(in.mime_type, in.lists, in.caches, is_installed);
  for (const Texts* texts : {&in.lists, &in.caches}) {
    for (const std::string& text : *texts) {
      for (const std::string_view group :
           {"Default Applications", "Added Associations", "MIME Cache"}) {
        check_entry_stands_in(text, group, in.mime_type);
      }
    }
  }
  if (!id) {
    // Nothing is chosen only when no source names an installed id.
    check(!names_installed(in.lists, "Default Applications", in.mime_type));
    check(!names_installed(in.lists, "Added Associations", in.mime_type));
    check(!names_installed(in.caches, "MIME Cache", in.mime_type));
    return id;
  }
  check(is_installed(*id));
  check(!id->empty() && id->find(';') == std::string::npos);
  // Written in a text, once its escapes (\s for a blank) are resolved.
  const auto written_in = [&](const std::string& text) {
    return unescape_key_file_value(text).find(*id) != std::string::npos;
  };
  check(std::any_of(in.lists.begin(), in.lists.end(), written_in) ||
        std::any_of(in.caches.begin(), in.caches.end(), written_in));
  check(names(in.lists, "Default Applications", in.mime_type, *id) ||
        names(in.lists, "Added Associations", in.mime_type, *id) ||
        names(in.caches, "MIME Cache", in.mime_type, *id));
  // The lists' Default Applications outrank all else, the cache ranks last.
  if (names_installed(in.lists, "Default Applications", in.mime_type)) {
    check(names(in.lists, "Default Applications", in.mime_type, *id));
  }
  if (default_application_for(in.mime_type, in.lists, {}, is_installed)) {
    check(default_application_for(in.mime_type, in.lists, {}, is_installed) == id);
  }
  return id;
}

void check_exec_line(std::string_view desktop_entry) {
  const auto exec_line = desktop_entry_exec_line(desktop_entry);
  check_entry_stands_in(desktop_entry, "Desktop Entry", "Exec");
  const auto written = find_key_file_entry(desktop_entry, "Desktop Entry", "Exec");
  check(exec_line.has_value() == written.has_value());
  if (exec_line) {
    check(*exec_line == unescape_key_file_value(*written));
    check(exec_line->size() <= written->size());
  }
}

// Short folder paths only, so that the number of readings stays small.
bool is_short_folder(std::string_view relative) { return relative.size() <= 8; }

void check_candidates(std::string_view id) {
  const auto candidates = desktop_file_candidates(id, is_short_folder);
  check(candidates.empty() || candidates.front() == id);
  for (const std::string& candidate : candidates) {
    std::string as_id = candidate;
    std::replace(as_id.begin(), as_id.end(), '/', '-');
    check(as_id == id);
    const std::string_view path = candidate;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
      check(is_short_folder(path.substr(0, slash)));
    }
    for (const std::string& step : split_list(candidate, '/')) {
      check(step != "." && step != "..");
    }
    check(candidate.find("//") == std::string::npos && !candidate.starts_with('/') &&
          !candidate.ends_with('/'));
  }
  std::vector<std::string> sorted = candidates;
  std::sort(sorted.begin(), sorted.end());
  check(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
}

void check_scheme(std::string_view address) {
  const auto mime_type = scheme_handler_mime_type(address);
  if (!mime_type) {
    return;
  }
  const std::string_view scheme = address.substr(0, address.find(':'));
  check(!scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) != 0);
  std::string expected = "x-scheme-handler/";
  for (const char c : scheme) {
    expected += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  check(*mime_type == expected);
}

void check_list_paths(std::string_view current_desktops) {
  const auto paths = mimeapps_list_paths({"/c"}, {"/d"}, current_desktops);
  check(paths.size() % 2 == 0 && paths[paths.size() / 2 - 1] == "/c/mimeapps.list" &&
        paths.back() == "/d/applications/mimeapps.list");
  for (const std::string& path : paths) {
    check(path.ends_with("mimeapps.list"));
  }
}

}  // namespace
}  // namespace shiftpad

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const shiftpad::Input input = shiftpad::parse_input(shiftpad::fuzz::bytes_of(data, size));
  if (const auto id = shiftpad::check_default_application(input)) {
    shiftpad::check_candidates(*id);
  }
  shiftpad::check_exec_line(input.desktop_entry);
  shiftpad::check_candidates(input.address);
  shiftpad::check_scheme(input.address);
  shiftpad::check_list_paths(input.address);
  return 0;
}
