#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/hyperlink/open_target.h"

namespace shiftpad::testing {

// A link shell that records what it is asked to open and opens it when told to. It knows
// no registered browser and starts nothing, so a failed open ends there.
class RecordingShell final : public LinkShell {
 public:
  bool opens = true;
  CommandSyntax syntax = CommandSyntax::WindowsCommandLine;
  std::vector<std::string> opened;

  bool shell_open(const std::string& target) override {
    opened.push_back(target);
    return opens;
  }
  CommandSyntax command_syntax() const override { return syntax; }
  std::optional<std::string> registered_browser_command() override { return std::nullopt; }
  bool start_command_line(const std::string& /*command_line*/) override { return false; }
  bool start_detached(const std::vector<std::string>& /*argv*/) override { return false; }
};

}  // namespace shiftpad::testing
