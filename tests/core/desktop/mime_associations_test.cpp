/*
 * Checks how the default handler of a MIME type is chosen from mimeapps.list and mimeinfo.cache
 * texts, which files are looked for, and which MIME type an address's scheme names. The texts are
 * built in memory and is_installed decides installation, so each case fixes both the key files and
 * which desktop ids count. default_application_for searches Default Applications across all lists
 * first, then Added Associations, then the MIME Cache group of the caches, taking the first
 * installed id of the first value that has one.
 */
#include "core/desktop/mime_associations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shiftpad {
namespace {

using Texts = std::vector<std::string>;

constexpr std::string_view kHttps = "x-scheme-handler/https";

bool is_installed(std::string_view id) {
  // Every id of the cases except missing.desktop.
  return id != "missing.desktop";
}

// One group of a key file with the ids for x-scheme-handler/https.
// Built by appending: GCC 12 at -O3 warns falsely of overlapping copies (-Wrestrict) in
// libstdc++'s operator+ on a literal and a temporary string.
std::string group(std::string_view name, std::string_view ids) {
  // For example, defaults("a.desktop") gives "[Default
  // Applications]\nx-scheme-handler/https=a.desktop\n". The ids are written as given, so a
  // trailing ";" stays in the text.
  std::string text = "[";
  for (std::string_view part : {name, std::string_view("]\n"), kHttps, std::string_view("="), ids,
                                std::string_view("\n")}) {
    text += part;
  }
  return text;
}
std::string defaults(std::string_view ids) { return group("Default Applications", ids); }
std::string added(std::string_view ids) { return group("Added Associations", ids); }
std::string cache(std::string_view ids) { return group("MIME Cache", ids); }

// lists are mimeapps.list texts in search order and caches are mimeinfo.cache texts; id is the
// expected desktop id, or nullopt when none is found.
struct Case {
  std::string_view name;
  Texts lists;
  Texts caches;
  std::optional<std::string> id;
};

TEST(DefaultApplicationFor, DefaultsThenAddedAssociationsThenTheCache) {
  for (const Case& c : std::vector<Case>{
           {"default over added in one list",
            {added("added.desktop") + defaults("default.desktop")},
            {},
            "default.desktop"},
           {"the first installed id of the value",
            {defaults("missing.desktop;rec.desktop;")},
            {},
            "rec.desktop"},
           {"an earlier list over a later one",
            {defaults("first.desktop"), defaults("second.desktop")},
            {},
            "first.desktop"},
           {"a later list's default over an earlier list's added",
            {added("added.desktop"), defaults("default.desktop")},
            {},
            "default.desktop"},
           {"added when no default is installed",
            {defaults("missing.desktop") + added("added.desktop")},
            {cache("cached.desktop")},
            "added.desktop"},
           {"the cache when no list has one",
            {defaults("missing.desktop"), ""},
            {"[MIME Cache]\ntext/html=html.desktop\n", cache("missing.desktop;cached.desktop")},
            "cached.desktop"},
           {"other MIME types do not count",
            {"[Default Applications]\nx-scheme-handler/http=http.desktop\n"
             "text/html=html.desktop\n"},
            {},
            std::nullopt},
           {"each source is read in its own group only",
            {cache("cached.desktop") + group("Removed Associations", "x.desktop")},
            {defaults("default.desktop")},
            std::nullopt},
           {"nothing installed", {defaults("missing.desktop")}, {}, std::nullopt},
           {"nothing at all", {}, {}, std::nullopt},
       }) {
    // An empty list text counts as having no entry and does not stop the search. A MIME Cache
    // group inside a list and a Default Applications group inside a cache are both ignored, and a
    // Removed Associations group yields no handler.
    EXPECT_EQ(default_application_for(kHttps, c.lists, c.caches, is_installed), c.id) << c.name;
  }
}

TEST(MimeappsListPaths, TheDesktopsListsBeforeTheCommonOneInEachFolder) {
  // Each config folder is used as given and each data folder with "/applications" appended. The
  // desktop names come from the colon list in lower case, and each folder gives
  // "<name>-mimeapps.list" for every name, in order, before the common mimeapps.list.
  EXPECT_EQ(mimeapps_list_paths({"/home/u/.config", "/etc/xdg"}, {"/usr/share"}, "KDE:Plasma"),
            (Texts{"/home/u/.config/kde-mimeapps.list", "/home/u/.config/plasma-mimeapps.list",
                   "/home/u/.config/mimeapps.list", "/etc/xdg/kde-mimeapps.list",
                   "/etc/xdg/plasma-mimeapps.list", "/etc/xdg/mimeapps.list",
                   "/usr/share/applications/kde-mimeapps.list",
                   "/usr/share/applications/plasma-mimeapps.list",
                   "/usr/share/applications/mimeapps.list"}));
  EXPECT_EQ(mimeapps_list_paths({"/c"}, {}, ""), Texts{"/c/mimeapps.list"});
  // Empty names between colons are dropped, so "::GNOME:" adds one file per folder.
  EXPECT_EQ(mimeapps_list_paths({"/c"}, {}, "::GNOME:"),
            (Texts{"/c/gnome-mimeapps.list", "/c/mimeapps.list"}));
  // Caches come only from the data folders, one mimeinfo.cache per folder.
  EXPECT_EQ(mime_cache_paths({"/usr/local/share", "/usr/share"}),
            (Texts{"/usr/local/share/applications/mimeinfo.cache",
                   "/usr/share/applications/mimeinfo.cache"}));
}

TEST(SchemeHandlerMimeType, TheSchemeInLowerCase) {
  struct SchemeCase {
    std::string_view address;
    std::optional<std::string> mime_type;
  };
  for (const SchemeCase& c : std::vector<SchemeCase>{
           {"https://www.quorrin.example/", "x-scheme-handler/https"},
           {"HTTP://host/", "x-scheme-handler/http"},
           {"svn+ssh://host/", "x-scheme-handler/svn+ssh"},
           {"mailto:someone@quorrin.example", "x-scheme-handler/mailto"},
           {"www.quorrin.example", std::nullopt},  // a bare host name has none
           {":x", std::nullopt},
           {"1http://host/", std::nullopt},
           {"ht tp://host/", std::nullopt},
           {"", std::nullopt},
       }) {
    // The scheme is the text before the colon, in lower case. It must start with a letter and hold
    // no blank, so a bare host name, a leading digit or colon, or an empty address gives nullopt,
    // while "+" is kept, as in svn+ssh.
    EXPECT_EQ(scheme_handler_mime_type(c.address), c.mime_type) << c.address;
  }
}

}  // namespace
}  // namespace shiftpad
