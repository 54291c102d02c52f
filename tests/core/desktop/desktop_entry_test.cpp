#include "core/desktop/desktop_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hyperlink/desktop_exec.h"

namespace shiftpad {
namespace {

using Paths = std::vector<std::string>;

TEST(SplitDesktopIdList, SemicolonsSeparateAndEmptyItemsGo) {
  EXPECT_EQ(split_desktop_id_list("missing.desktop;rec.desktop;"),
            (Paths{"missing.desktop", "rec.desktop"}));
  EXPECT_EQ(split_desktop_id_list(";;rec.desktop"), Paths{"rec.desktop"});
  EXPECT_EQ(split_desktop_id_list(""), Paths{});
}

TEST(DesktopFileCandidates, ReadsDashesAsSubfoldersThatExist) {
  // ".." is listed to show that it is never gone into.
  const std::vector<std::string_view> folders = {"kde", "kde/apps", "a-b", "..", "vendor"};
  const FolderTest is_folder = [&](std::string_view relative) {
    return std::find(folders.begin(), folders.end(), relative) != folders.end();
  };
  struct Case {
    std::string_view id;
    Paths candidates;
  };
  for (const Case& c : std::vector<Case>{
           {"browser.desktop", {"browser.desktop"}},
           {"kde-foo.desktop", {"kde-foo.desktop", "kde/foo.desktop"}},
           {"kde-apps-foo.desktop",
            {"kde-apps-foo.desktop", "kde/apps-foo.desktop", "kde/apps/foo.desktop"}},
           // "a" is no folder, "a-b" is
           {"a-b-c.desktop", {"a-b-c.desktop", "a-b/c.desktop"}},
           {"other-foo.desktop", {"other-foo.desktop"}},
           // a leading, doubled or trailing dash never makes an empty name
           {"-vendor-x.desktop", {"-vendor-x.desktop"}},
           {"vendor--x.desktop", {"vendor--x.desktop", "vendor/-x.desktop"}},
           {"vendor-", {"vendor-"}},
           // nothing outside the folder
           {"..-x.desktop", {"..-x.desktop"}},
           {"vendor-..", {"vendor-.."}},
           {"..", {}},
           {"", {}},
           {"kde/foo.desktop", {}},
           {std::string_view("kde\0.desktop", 12), {}},
       }) {
    EXPECT_EQ(desktop_file_candidates(c.id, is_folder), c.candidates) << c.id;
  }
}

TEST(DesktopFileCandidates, EveryReadingWhenEveryFolderExists) {
  EXPECT_EQ(desktop_file_candidates("-a-b-c", [](std::string_view) { return true; }),
            (Paths{"-a-b-c", "-a/b-c", "-a/b/c", "-a-b/c"}));
}

TEST(DesktopFileCandidates, AsksOnlyAboutFoldersOnTheWay) {
  // Without the folders, 2^20 readings would be tried; only the 20 first steps are asked.
  int asked = 0;
  const auto candidates = desktop_file_candidates(
      "a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u.desktop", [&](std::string_view) {
        ++asked;
        return false;
      });
  EXPECT_EQ(candidates.size(), 1U);
  EXPECT_EQ(asked, 20);
}

TEST(DesktopEntryExecLine, EscapesAreResolvedBeforeTheQuoting) {
  // The key file's \\ becomes \, which the Exec quoting then reads as an escape of its own.
  const auto exec_line = desktop_entry_exec_line(
      "[Desktop Entry]\nName=Recorder\nExec=\"/opt/rec\" \"a\\\\\\\\b\"\\s%u\n"
      "[Desktop Action other]\nExec=/bin/false\n");
  ASSERT_EQ(exec_line, R"("/opt/rec" "a\\b" %u)");
  EXPECT_EQ(expand_desktop_exec(*exec_line, "https://host/"),
            (Paths{"/opt/rec", R"(a\b)", "https://host/"}));
}

TEST(DesktopEntryExecLine, OnlyTheDesktopEntryGroupsExec) {
  EXPECT_EQ(desktop_entry_exec_line("[Desktop Action other]\nExec=/bin/false\n"), std::nullopt);
  EXPECT_EQ(desktop_entry_exec_line("[Desktop Entry]\nExec[de]=x\nTryExec=y\n"), std::nullopt);
}

}  // namespace
}  // namespace shiftpad
