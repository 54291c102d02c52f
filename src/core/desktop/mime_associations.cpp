/*
 * Implements the freedesktop default-application lookup as pure functions over paths and file
 * texts. Callers build the mimeapps.list and mimeinfo.cache paths, read those files themselves,
 * and pass the texts with an installed-test to default_application_for. The order of those vectors
 * fixes the lookup order, and the first installed id wins.
 */
#include "core/desktop/mime_associations.h"

#include <algorithm>

#include "core/desktop/desktop_entry.h"
#include "core/desktop/key_file.h"

namespace shiftpad {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_scheme_char(char c) {
  return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return ascii_lower(c); });
  return lower;
}

// "ubuntu:GNOME" yields ubuntu-mimeapps.list, gnome-mimeapps.list and then mimeapps.list;
// split_list drops empty items between colons.
std::vector<std::string> mimeapps_list_names(std::string_view current_desktops) {
  std::vector<std::string> names;
  for (const std::string& desktop : split_list(current_desktops, ':')) {
    names.push_back(ascii_lower(desktop) + "-mimeapps.list");
  }
  names.emplace_back("mimeapps.list");
  return names;
}

std::optional<std::string> first_installed(std::string_view mime_type,
                                           const std::vector<std::string>& texts,
                                           std::string_view group,
                                           const InstalledTest& is_installed) {
  for (const std::string& text : texts) {
    const auto ids = key_file_value(text, group, mime_type);
    // A text lacking the group or key gives no ids, and the search moves on to the next text; a
    // listed id that is not installed is skipped.
    for (std::string& id : split_desktop_id_list(ids.value_or(std::string()))) {
      if (is_installed(id)) {
        return std::move(id);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> scheme_handler_mime_type(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == 0 || colon == std::string_view::npos || !is_ascii_letter(address.front())) {
    return std::nullopt;
  }
  const std::string_view scheme = address.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(), is_scheme_char)) {
    return std::nullopt;
  }
  return "x-scheme-handler/" + ascii_lower(scheme);
}

std::vector<std::string> mimeapps_list_paths(const std::vector<std::string>& config_dirs,
                                             const std::vector<std::string>& data_dirs,
                                             std::string_view current_desktops) {
  std::vector<std::string> folders = config_dirs;
  for (const std::string& dir : data_dirs) {
    folders.push_back(dir + "/applications");
  }
  const std::vector<std::string> names = mimeapps_list_names(current_desktops);
  std::vector<std::string> paths;
  // Every folder gets every name in name order, so a folder's desktop-specific lists come before
  // its common one, and all of an earlier folder's lists come before a later folder's.
  paths.reserve(folders.size() * names.size());
  for (const std::string& folder : folders) {
    for (const std::string& name : names) {
      paths.push_back(folder + '/');
      paths.back() += name;
    }
  }
  return paths;
}

std::vector<std::string> mime_cache_paths(const std::vector<std::string>& data_dirs) {
  std::vector<std::string> paths;
  paths.reserve(data_dirs.size());
  for (const std::string& dir : data_dirs) {
    paths.push_back(dir + "/applications/mimeinfo.cache");
  }
  return paths;
}

std::optional<std::string> default_application_for(std::string_view mime_type,
                                                   const std::vector<std::string>& mimeapps_lists,
                                                   const std::vector<std::string>& mime_caches,
                                                   const InstalledTest& is_installed) {
  // Default Applications are tried across all lists before any Added Associations, so a default in
  // a later list beats an association in an earlier one.
  for (const std::string_view group : {"Default Applications", "Added Associations"}) {
    if (auto id = first_installed(mime_type, mimeapps_lists, group, is_installed)) {
      return id;
    }
  }
  return first_installed(mime_type, mime_caches, "MIME Cache", is_installed);
}

}  // namespace shiftpad
