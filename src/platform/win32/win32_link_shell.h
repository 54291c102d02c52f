#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/hyperlink/open_target.h"

namespace shiftpad {

// Opens addresses the Windows way: the shell's "open" verb, and the command line that
// HKEY_CLASSES_ROOT registers for ".htm" documents. Texts cross to the core in code page
// 936, the form's own, through the core's codec; the system is spoken to in UTF-16 only.
class Win32LinkShell final : public LinkShell {
 public:
  bool shell_open(const std::string& target) override;
  CommandSyntax command_syntax() const override { return CommandSyntax::WindowsCommandLine; }
  // nullopt when a key or its default value cannot be read, or when the command line
  // holds a character that code page 936 cannot carry unchanged.
  std::optional<std::string> registered_browser_command() override;
  // Starts the command line shown normally, without a shell, and does not wait for it.
  bool start_command_line(const std::string& command_line) override;
  bool start_detached(const std::vector<std::string>& argv) override;
};

}  // namespace shiftpad
