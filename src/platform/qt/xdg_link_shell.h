#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/hyperlink/open_target.h"

namespace shiftpad {

// Opens addresses the way the desktop does: the default handler of the address's scheme,
// started detached from its desktop entry's Exec line; the registered browser is the
// default handler of text/html. Never a shell, and nothing waits for the browser.
class XdgLinkShell final : public LinkShell {
 public:
  bool shell_open(const std::string& target) override;
  CommandSyntax command_syntax() const override { return CommandSyntax::DesktopEntryExec; }
  std::optional<std::string> registered_browser_command() override;
  bool start_command_line(const std::string& command_line) override;
  bool start_detached(const std::vector<std::string>& argv) override;
};

}  // namespace shiftpad
