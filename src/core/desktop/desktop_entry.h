#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shiftpad {

// The desktop file ids in a semicolon-separated list (a mimeapps.list or mimeinfo.cache
// value), empty items dropped.
std::vector<std::string> split_desktop_id_list(std::string_view value);

// Tells whether a folder, given by its path relative to an "applications" folder
// ("kde" or "kde/apps"), exists.
using FolderTest = std::function<bool(std::string_view relative_folder)>;

// Where a desktop file id's file may lie under an "applications" folder, most likely
// first: the id itself, then every reading of a "-" as a subfolder whose folder exists
// ("kde-foo.desktop" may be "kde/foo.desktop"), the leftmost "-" first. `is_folder` cuts
// the search short: a name with many dashes has exponentially many readings, but only
// existing folders are gone into. No candidate leaves the folder: an id that is empty,
// holds "/" or NUL, or would need a "." or ".." step has none.
std::vector<std::string> desktop_file_candidates(std::string_view desktop_id,
                                                 const FolderTest& is_folder);

// The Exec line of a desktop entry's text, its string escapes resolved.
std::optional<std::string> desktop_entry_exec_line(std::string_view desktop_entry);

}  // namespace shiftpad
