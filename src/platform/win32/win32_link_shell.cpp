#include "platform/win32/win32_link_shell.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>  // builds on windows.h
// clang-format on

#include <algorithm>
#include <cwchar>

#include "core/codec/cp936_codec.h"
#include "platform/win32/wide_text.h"

namespace shiftpad {
namespace {

// The default value of a key under HKEY_CLASSES_ROOT, as a string. RRF_RT_REG_SZ also
// takes REG_EXPAND_SZ values and expands them, as the shell would.
std::optional<std::wstring> class_default_value(const std::wstring& key) {
  const auto read = [&key](void* buffer, DWORD& bytes) {
    return RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer,
                        &bytes);
  };
  DWORD bytes = 0;
  LSTATUS status = read(nullptr, bytes);
  std::wstring value;
  // The first answer may fall short when the value grows or expands; a few retries with
  // the size the last answer asked for settle it.
  for (int attempt = 0; attempt < 4 && (status == ERROR_SUCCESS || status == ERROR_MORE_DATA);
       ++attempt) {
    value.assign(std::max<std::size_t>(bytes / sizeof(wchar_t), value.size() * 2) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    status = read(value.data(), bytes);
    if (status == ERROR_SUCCESS) {
      value.resize(wcsnlen(value.c_str(), value.size()));
      return value;
    }
  }
  return std::nullopt;
}

// The command line in code page 936, when the codec carries it there and back unchanged.
std::optional<std::string> to_cp936_exactly(const std::wstring& text) {
  const std::u16string original = from_wide(text);
  std::string bytes = encode_cp936(original);
  if (decode_cp936(bytes) != original) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

bool Win32LinkShell::shell_open(const std::string& target) {
  const std::wstring wide_target = to_wide(decode_cp936(target));
  HINSTANCE result =
      ShellExecuteW(nullptr, L"open", wide_target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // Above 32 is success; smaller values are error codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::optional<std::string> Win32LinkShell::registered_browser_command() {
  const std::optional<std::wstring> document_type = class_default_value(L".htm");
  if (!document_type || document_type->empty()) {
    return std::nullopt;
  }
  const std::optional<std::wstring> command =
      class_default_value(*document_type + L"\\shell\\open\\command");
  if (!command) {
    return std::nullopt;
  }
  return to_cp936_exactly(*command);
}

bool Win32LinkShell::start_command_line(const std::string& command_line) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring writable = to_wide(decode_cp936(command_line));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == FALSE) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool Win32LinkShell::start_detached(const std::vector<std::string>& /*argv*/) {
  // Registered commands are command lines here; there is no argument vector to start.
  return false;
}

}  // namespace shiftpad
