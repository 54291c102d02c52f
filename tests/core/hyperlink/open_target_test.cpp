/*
 * Tests open_target's fallback order and hyperlink_target's choice of target. open_target first
 * calls shell_open with the target and stops there when it succeeds. Only on failure does it query
 * the registered browser command, and then it starts that command as a spliced command line or as
 * a desktop entry's argument list, as command_syntax says. FakeLinkShell logs each call in order,
 * so every case states the whole sequence and not just the result. hyperlink_target gives either
 * the web address as stored or mailto: with the e-mail address, and it is empty when the chosen
 * kind's address is empty.
 */
#include "core/hyperlink/open_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link_fixture.h"

namespace shiftpad {
namespace {

using testing::kWebLink;

// Records every call; each answer is set by the test.
class FakeLinkShell final : public LinkShell {
 public:
  // The answers the shell gives, copied from each case before the press.
  bool shell_opens = false;
  CommandSyntax syntax = CommandSyntax::WindowsCommandLine;
  std::optional<std::string> browser_command = std::nullopt;
  bool start_succeeds = true;

  // Every call in order, named and given its argument. command_syntax is left out, so the expected
  // lists never show it.
  std::vector<std::string> calls;
  std::vector<std::string> started_argv;

  bool shell_open(const std::string& target) override {
    calls.push_back("shell_open " + target);
    return shell_opens;
  }
  CommandSyntax command_syntax() const override { return syntax; }
  std::optional<std::string> registered_browser_command() override {
    calls.emplace_back("registered_browser_command");
    return browser_command;
  }
  bool start_command_line(const std::string& command_line) override {
    calls.push_back("start_command_line " + command_line);
    return start_succeeds;
  }
  // Keeps the argument list so a case can compare it; it stays empty when nothing was started this
  // way.
  bool start_detached(const std::vector<std::string>& argv) override {
    calls.emplace_back("start_detached");
    started_argv = argv;
    return start_succeeds;
  }
};

using Calls = std::vector<std::string>;
using Argv = std::vector<std::string>;

// Builds an e-mail link from the web fixture; only the kind and the address differ.
HyperlinkSettings mail_link(const char* address) {
  HyperlinkSettings mail = kWebLink;
  mail.link_kind = LinkKind::EmailAddress;
  mail.email_address = address;
  return mail;
}

HyperlinkSettings web_link(const char* address) {
  HyperlinkSettings web = kWebLink;
  web.web_address = address;
  return web;
}

// One press of the link against a shell whose answers the case sets: what it returns, every
// call it makes in order, and what it starts where it starts an argument list.
struct Case {
  // Printed with any failed expectation so the failing case can be told apart.
  const char* name;
  HyperlinkSettings settings = kWebLink;
  bool shell_opens = false;
  CommandSyntax syntax = CommandSyntax::WindowsCommandLine;
  std::optional<std::string> browser_command = std::nullopt;
  bool start_succeeds = true;
  // What open_target is expected to return.
  bool opened = false;
  // Empty calls and argv mean the shell must not be asked anything or start anything.
  Calls calls = {};
  Argv started_argv = {};
};

const std::string kShellOpen = "shell_open www.quorrin.example";
const std::string kQuery = "registered_browser_command";

TEST(OpenTarget, ShellFirstThenTheRegisteredBrowser) {
  const std::vector<Case> cases{
      {.name = "the shell opens it: no fallback",
       .shell_opens = true,
       .browser_command = "browser.exe %1",
       .opened = true,
       .calls = {kShellOpen}},
      {.name = "the shell fails: the spliced command line",
       .browser_command = R"("C:\Web\browser.exe" -nohome "%1")",
       .opened = true,
       .calls = {kShellOpen, kQuery,
                 R"(start_command_line "C:\Web\browser.exe" -nohome  www.quorrin.example)"}},
      {.name = "the fallback reports that its command did not start",
       .browser_command = "browser.exe %1",
       .start_succeeds = false,
       .calls = {kShellOpen, kQuery, "start_command_line browser.exe  www.quorrin.example"}},
      {.name = "a desktop entry's Exec starts its expanded arguments",
       .syntax = CommandSyntax::DesktopEntryExec,
       .browser_command = "/usr/bin/browser --new-window %u",
       .opened = true,
       .calls = {kShellOpen, kQuery, "start_detached"},
       .started_argv = {"/usr/bin/browser", "--new-window", "www.quorrin.example"}},
      {.name = "a malformed Exec starts nothing",
       .syntax = CommandSyntax::DesktopEntryExec,
       .browser_command = "browser \"%u",
       .calls = {kShellOpen, kQuery}},
      {.name = "no registered command line", .calls = {kShellOpen, kQuery}},
      {.name = "no registered desktop entry",
       .syntax = CommandSyntax::DesktopEntryExec,
       .calls = {kShellOpen, kQuery}},
      {.name = "an e-mail link opens mailto:",
       .settings = mail_link("admin@quorrin.example"),
       .browser_command = "mailer.exe \"%1\"",
       .opened = true,
       .calls = {"shell_open mailto:admin@quorrin.example", kQuery,
                 "start_command_line mailer.exe  mailto:admin@quorrin.example"}},
      {.name = "an empty web address calls nothing",
       .settings = web_link(""),
       .shell_opens = true,
       .browser_command = "browser.exe %1"},
      {.name = "an empty e-mail address calls nothing",
       .settings = mail_link(""),
       .shell_opens = true,
       .browser_command = "browser.exe %1"},
  };
  // Each case gets a fresh shell so no calls or argv carry over from the case before.
  for (const Case& c : cases) {
    FakeLinkShell shell;
    shell.shell_opens = c.shell_opens;
    shell.syntax = c.syntax;
    shell.browser_command = c.browser_command;
    shell.start_succeeds = c.start_succeeds;
    EXPECT_EQ(open_target(c.settings, shell), c.opened) << c.name;
    EXPECT_EQ(shell.calls, c.calls) << c.name;
    EXPECT_EQ(shell.started_argv, c.started_argv) << c.name;
  }
}

// An e-mail link puts mailto: in front of the address; a web link is passed as stored, with no
// scheme added.
TEST(HyperlinkTarget, WebAddressAsStoredOrMailtoAndTheEmailAddress) {
  EXPECT_EQ(hyperlink_target(kWebLink), "www.quorrin.example");

  HyperlinkSettings mail = kWebLink;
  mail.link_kind = LinkKind::EmailAddress;
  mail.email_address = "admin@quorrin.example";
  EXPECT_EQ(hyperlink_target(mail), "mailto:admin@quorrin.example");

  mail.email_address = "";
  EXPECT_EQ(hyperlink_target(mail), "");  // not a bare "mailto:"

  // A web link with an empty web address gives an empty target, which is why open_target then
  // calls nothing.
  HyperlinkSettings no_web = kWebLink;
  no_web.web_address = "";
  no_web.email_address = "admin@quorrin.example";  // the other kind's address plays no part
  EXPECT_EQ(hyperlink_target(no_web), "");
}

}  // namespace
}  // namespace shiftpad
