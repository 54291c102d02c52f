#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shiftpad {

// The MIME type whose default application is the registered web browser.
inline constexpr std::string_view kWebPageMimeType = "text/html";

// The MIME type whose default application opens an address: "x-scheme-handler/" and the
// address's scheme ("https" of "HTTPS://host/") in lower case. nullopt when the address
// has no scheme (a bare host name).
std::optional<std::string> scheme_handler_mime_type(std::string_view address);

// The mimeapps.list files in the order that they are consulted: in each config dir, then
// in each data dir's "applications" folder, those of the current desktops (the
// colon-separated XDG_CURRENT_DESKTOP, "GNOME" reads "gnome-mimeapps.list") before the
// common "mimeapps.list".
std::vector<std::string> mimeapps_list_paths(const std::vector<std::string>& config_dirs,
                                             const std::vector<std::string>& data_dirs,
                                             std::string_view current_desktops);

// The mimeinfo.cache files of the data dirs, in their order.
std::vector<std::string> mime_cache_paths(const std::vector<std::string>& data_dirs);

// Tells whether the desktop file of a desktop file id is installed.
using InstalledTest = std::function<bool(std::string_view desktop_id)>;

// The desktop file id of the default application for a MIME type: the first installed id
// of the type's Default Applications in the mimeapps.list texts (in the order given),
// else of their Added Associations, else of the MIME Cache in the mimeinfo.cache texts.
std::optional<std::string> default_application_for(std::string_view mime_type,
                                                   const std::vector<std::string>& mimeapps_lists,
                                                   const std::vector<std::string>& mime_caches,
                                                   const InstalledTest& is_installed);

}  // namespace shiftpad
