/*
 * Checks the key-file reader: it finds the first entry of a key within one named group, resolves
 * string escapes and splits list values. key_file_value gives a value with its escapes resolved,
 * find_key_file_entry gives the value as written, viewed inside the text, and
 * unescape_key_file_value resolves escapes on a value by itself. split_list cuts a value such as a
 * semicolon list of desktop ids into items.
 */
#include "core/desktop/key_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shiftpad {
namespace {

// One lookup; value is nullopt when the group holds no entry of that key.
struct LookupCase {
  std::string_view text;
  std::string_view key;  // in group "Desktop Entry"
  std::optional<std::string> value;
};

TEST(KeyFileValue, TakesTheFirstEntryOfTheKeyInItsGroup) {
  for (const LookupCase& c : std::vector<LookupCase>{
           {"[Desktop Entry]\nExec=browser %u\n", "Exec", "browser %u"},
           {"[Desktop Entry]\nExec=browser", "Exec", "browser"},  // no final line break
           // blanks around "=" and at both ends of a line, CRLF line breaks
           {"  [Desktop Entry]  \r\n\t Exec \t=  browser %u \r\n", "Exec", "browser %u"},
           {"[Desktop Entry]\nExec=a\nExec=b\n", "Exec", "a"},
           {"[Desktop Entry]\nExec=\n", "Exec", ""},
           {"[Desktop Entry]\nExec=env A=1 browser\n", "Exec", "env A=1 browser"},
           {"[Desktop Entry]\nExec=a\\sb\n", "Exec", "a b"},
           // comments and lines without "=" are skipped
           {"[Desktop Entry]\n#Exec=x\n  # Exec=y\nExec\nExec=a\n", "Exec", "a"},
           // a locale-suffixed key and a longer key are other keys
           {"[Desktop Entry]\nName[de]=Rekorder\nName=Recorder\n", "Name", "Recorder"},
           {"[Desktop Entry]\nName=Recorder\nName[de]=Rekorder\n", "Name[de]", "Rekorder"},
           {"[Desktop Entry]\nExecStart=x\nTryExec=y\nExec=a\n", "Exec", "a"},
           {"[Desktop Entry]\nExe=x\n", "Exec", std::nullopt},
           // only the named group counts, wherever it stands and however often it opens
           {"[Desktop Action new]\nExec=x\n[Desktop Entry]\nExec=a\n", "Exec", "a"},
           {"[Desktop Entry]\nName=n\n[Desktop Action new]\nExec=x\n", "Exec", std::nullopt},
           {"Exec=x\n[Desktop Entry]\nName=n\n", "Exec", std::nullopt},
           {"[Desktop Entry]\n[Other]\n[Desktop Entry]\nExec=a\n", "Exec", "a"},
           {"[Desktop Entry X]\nExec=x\n", "Exec", std::nullopt},
           {"[Desktop Entry]\n[Not a header\nExec=a\n", "Exec", "a"},
           {"[desktop entry]\nExec=x\n", "Exec", std::nullopt},
           {"", "Exec", std::nullopt},
       }) {
    // Matching is exact. The header name is compared whole and case-sensitively, and the key must
    // equal the trimmed name before "=", so "Name[de]", "ExecStart" and "Exe" are other keys. A
    // group stays open until the next well-formed header, so a line that starts with "[" but lacks
    // "]" leaves it open, and a repeated header opens it again.
    EXPECT_EQ(key_file_value(c.text, "Desktop Entry", c.key), c.value) << c.text;
  }
}

// Keys may hold "/" and "-". The value comes back whole, trailing ";" included, and splitting it
// is left to the caller.
TEST(KeyFileValue, MimeTypesAreKeys) {
  constexpr std::string_view kList =
      "[Default Applications]\ntext/html=html.desktop\n"
      "x-scheme-handler/https=a.desktop;b.desktop;\n";
  EXPECT_EQ(key_file_value(kList, "Default Applications", "x-scheme-handler/https"),
            "a.desktop;b.desktop;");
  EXPECT_EQ(key_file_value(kList, "Default Applications", "text/plain"), std::nullopt);
}

TEST(FindKeyFileEntry, ViewsTheValueAsWrittenInsideTheText) {
  const std::string text = "[Desktop Entry]\nExec = a\\sb \n";
  const auto written = find_key_file_entry(text, "Desktop Entry", "Exec");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, "a\\sb");
  // The result points into the caller's text rather than into a copy, so it is valid only while
  // that text lives; here it starts at the first "a", after "Exec = " is skipped.
  EXPECT_EQ(written->data(), text.data() + text.find('a'));
}

TEST(UnescapeKeyFileValue, ResolvesTheFiveStringEscapesOnly) {
  struct Case {
    std::string_view written;
    std::string_view value;
  };
  for (const Case& c : {
           Case{R"(a\sb)", "a b"},
           Case{R"(\n\t\r)", "\n\t\r"},
           Case{R"(a\\b)", R"(a\b)"},
           Case{R"(a\\sb)", R"(a\sb)"},  // an escaped backslash, then a letter
           Case{R"(\\\\)", R"(\\)"},
           Case{R"(a\;b)", R"(a\;b)"},  // other escapes stay as written
           Case{R"(\"x\")", R"(\"x\")"},
           Case{R"(a\)", R"(a\)"},  // a backslash at the end stays
           Case{"", ""},
       }) {
    // Escapes are read left to right, and each backslash pairs with the character after it. In
    // a\\sb the first two characters make one backslash and the s is then plain, giving a\sb.
    EXPECT_EQ(unescape_key_file_value(c.written), c.value) << c.written;
  }
}

TEST(SplitList, DropsEmptyItems) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(split_list("a.desktop;b.desktop;", ';'), (Items{"a.desktop", "b.desktop"}));
  EXPECT_EQ(split_list(";;a;;b", ';'), (Items{"a", "b"}));
  EXPECT_EQ(split_list("KDE:Plasma", ':'), (Items{"KDE", "Plasma"}));
  // A separator that does not occur leaves the text whole as one item, and a text of separators
  // only gives no items.
  EXPECT_EQ(split_list("a;b", ':'), Items{"a;b"});
  EXPECT_EQ(split_list("", ';'), Items{});
  EXPECT_EQ(split_list(";", ';'), Items{});
}

}  // namespace
}  // namespace shiftpad
