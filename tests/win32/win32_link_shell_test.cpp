// The registry and process side of the link opener: which registered command lines it
// reads, in code page 936 for the core, and which it refuses to go on with.
#include "platform/win32/win32_link_shell.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "core/codec/cp936_codec.h"

namespace shiftpad {
namespace {

constexpr const wchar_t* kPageType = L"ShiftpadTest.Page";
constexpr const wchar_t* kCommandKey = L"ShiftpadTest.Page\\shell\\open\\command";

std::optional<std::wstring> default_value(const wchar_t* key) {
  std::array<wchar_t, 1024> value{};
  DWORD bytes = sizeof(value);
  if (RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                   value.data(), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(value.data());
}

void set_default(const wchar_t* key, DWORD type, const void* data, DWORD bytes) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, type, data, bytes), ERROR_SUCCESS);
}

void set_string(const wchar_t* key, const std::wstring& value, DWORD type = REG_SZ) {
  set_default(key, type, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// Points ".htm" at a document type of the test's own for the test's length, and puts
// everything back afterwards.
class RegisteredBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_htm_ = default_value(L".htm");
    set_string(L".htm", kPageType);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kPageType);
    if (saved_htm_) {
      set_string(L".htm", *saved_htm_);
    } else {
      RegDeleteTreeW(HKEY_CLASSES_ROOT, L".htm");
    }
  }

  Win32LinkShell shell_;

 private:
  std::optional<std::wstring> saved_htm_;
};

TEST_F(RegisteredBrowser, ReadsTheCommandOfTheTypeThatHtmNames) {
  set_string(kCommandKey, LR"("C:\Program Files\Browser\browser.exe" -osint -url "%1")");
  EXPECT_EQ(shell_.registered_browser_command(),
            R"("C:\Program Files\Browser\browser.exe" -osint -url "%1")");
}

TEST_F(RegisteredBrowser, HandsTheCoreChineseTextInCodePage936) {
  const std::u16string command = u"\"C:\\浏览器\\浏览.exe\" \"%1\"";
  set_string(kCommandKey, std::wstring(command.begin(), command.end()));
  const std::optional<std::string> read = shell_.registered_browser_command();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, encode_cp936(command));
  EXPECT_EQ(read->substr(4, 2), "\xe4\xaf");  // 浏 in code page 936
}

TEST_F(RegisteredBrowser, ExpandsAnExpandableCommandAsTheShellWould) {
  set_string(kCommandKey, LR"("%SystemRoot%\browser.exe" "%1")", REG_EXPAND_SZ);
  std::array<wchar_t, MAX_PATH> root{};
  ASSERT_GT(GetEnvironmentVariableW(L"SystemRoot", root.data(), MAX_PATH), 0U);
  const std::wstring expected = L"\"" + std::wstring(root.data()) + LR"(\browser.exe" "%1")";
  EXPECT_EQ(shell_.registered_browser_command(),
            encode_cp936(std::u16string(expected.begin(), expected.end())));
}

TEST_F(RegisteredBrowser, ReadsALongCommandWhole) {
  const std::wstring program = L"C:\\" + std::wstring(2000, L'b') + L".exe";
  set_string(kCommandKey, program + L" %1");
  const std::optional<std::string> read = shell_.registered_browser_command();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), program.size() + 3);
}

TEST_F(RegisteredBrowser, GoesNoFurtherWithACommandItCannotReadOrCarry) {
  // A character that code page 936 lacks would reach the system as "?".
  set_string(kCommandKey, L"\"C:\\\u0463\\browser.exe\" \"%1\"");
  EXPECT_EQ(shell_.registered_browser_command(), std::nullopt);

  // Its bytes would read as the text "AB": only a string value counts.
  const DWORD number = 0x00420041;
  set_default(kCommandKey, REG_DWORD, &number, sizeof(number));
  EXPECT_EQ(shell_.registered_browser_command(), std::nullopt);

  RegDeleteTreeW(HKEY_CLASSES_ROOT, kPageType);
  EXPECT_EQ(shell_.registered_browser_command(), std::nullopt);  // no command key

  set_string(L".htm", L"");
  EXPECT_EQ(shell_.registered_browser_command(), std::nullopt);  // no document type
}

TEST(Win32LinkShell, StartsACommandLineWithoutWaitingAndReportsWhatFails) {
  Win32LinkShell shell;
  EXPECT_TRUE(shell.start_command_line(R"(C:\windows\system32\cmd.exe /c exit 3)"));
  EXPECT_FALSE(shell.start_command_line(R"("C:\no such folder\browser.exe" x)"));
  EXPECT_FALSE(shell.start_detached({"cmd.exe"}));  // command lines only here
}

}  // namespace
}  // namespace shiftpad
