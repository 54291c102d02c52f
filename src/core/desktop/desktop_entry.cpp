/*
 * Resolves desktop file ids to candidate paths and reads Exec lines, handing list splitting and
 * key lookup to the key-file helpers. The candidate search recurses through add_candidates and
 * uses the caller's folder test to go down only into subfolders that exist.
 */
#include "core/desktop/desktop_entry.h"

#include "core/desktop/key_file.h"

namespace shiftpad {
namespace {

bool is_dot_step(std::string_view name) { return name == "." || name == ".."; }

// Appends the readings of `rest` inside `folder` ("" or "kde/").
void add_candidates(const std::string& folder, std::string_view rest, const FolderTest& is_folder,
                    std::vector<std::string>& candidates) {
  if (!is_dot_step(rest)) {
    candidates.push_back(folder + std::string(rest));
  }
  // A dash may be a folder break only if it is neither the first nor the last character: with
  // "kde" a folder, "kde-foo.desktop" adds the readings of "foo.desktop" under "kde/".
  for (std::size_t dash = rest.find('-', 1);
       dash != std::string_view::npos && dash + 1 < rest.size(); dash = rest.find('-', dash + 1)) {
    const std::string_view subfolder = rest.substr(0, dash);
    const std::string path = folder + std::string(subfolder);
    if (!is_dot_step(subfolder) && is_folder(path)) {
      add_candidates(path + '/', rest.substr(dash + 1), is_folder, candidates);
    }
  }
}

}  // namespace

std::vector<std::string> split_desktop_id_list(std::string_view value) {
  return split_list(value, ';');
}

std::vector<std::string> desktop_file_candidates(std::string_view desktop_id,
                                                 const FolderTest& is_folder) {
  std::vector<std::string> candidates;
  // The explicit length 2 keeps the NUL in the search set; a slash or NUL anywhere rejects the id,
  // so no candidate leaves the folder.
  if (!desktop_id.empty() &&
      desktop_id.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos) {
    add_candidates("", desktop_id, is_folder, candidates);
  }
  return candidates;
}

std::optional<std::string> desktop_entry_exec_line(std::string_view desktop_entry) {
  return key_file_value(desktop_entry, "Desktop Entry", "Exec");
}

}  // namespace shiftpad
