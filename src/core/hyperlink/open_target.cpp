/*
 * Turns the box's settings into a target string and opens it: first through the shell's own open,
 * then, if that fails, by starting the registered browser command with the target added in the
 * platform's command syntax.
 */
#include "core/hyperlink/open_target.h"

#include "core/hyperlink/command_line_splice.h"
#include "core/hyperlink/desktop_exec.h"

namespace shiftpad {
namespace {

bool start_registered_browser(LinkShell& shell, const std::string& target) {
  const std::optional<std::string> command = shell.registered_browser_command();
  // Without a readable browser command there is no fallback, and the open fails.
  if (!command) {
    return false;
  }
  switch (shell.command_syntax()) {
    case CommandSyntax::WindowsCommandLine:
      return shell.start_command_line(splice_command_line(*command, target));
    case CommandSyntax::DesktopEntryExec: {
      const auto argv = expand_desktop_exec(*command, target);
      return argv && shell.start_detached(*argv);
    }
  }
  // Reached only for a syntax value outside the two listed.
  return false;
}

}  // namespace

std::string hyperlink_target(const HyperlinkSettings& settings) {
  if (settings.link_kind == LinkKind::WebAddress) {
    return std::string(settings.web_address);
  }
  // An empty e-mail address gives an empty target rather than a bare "mailto:", so open_target
  // refuses it.
  if (settings.email_address.empty()) {
    return {};
  }
  return "mailto:" + std::string(settings.email_address);
}

bool open_target(const HyperlinkSettings& settings, LinkShell& shell) {
  const std::string target = hyperlink_target(settings);
  if (target.empty()) {
    return false;
  }
  return shell.shell_open(target) || start_registered_browser(shell, target);
}

}  // namespace shiftpad
