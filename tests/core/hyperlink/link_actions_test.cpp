#include "core/hyperlink/link_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link_fixture.h"

namespace shiftpad {
namespace {

using testing::kBoxSize;
using testing::kWebLink;

// A shell that opens when told to and records what it was asked to open.
class RecordingShell final : public LinkShell {
 public:
  explicit RecordingShell(bool opens) : opens_(opens) {}
  std::vector<std::string> opened;

  bool shell_open(const std::string& target) override {
    opened.push_back(target);
    return opens_;
  }
  CommandSyntax command_syntax() const override { return CommandSyntax::WindowsCommandLine; }
  std::optional<std::string> registered_browser_command() override { return std::nullopt; }
  bool start_command_line(const std::string& /*command_line*/) override { return false; }
  bool start_detached(const std::vector<std::string>& /*argv*/) override { return false; }

 private:
  bool opens_;
};

TEST(LinkActions, TheLinkIsNamedByItsDisplayTextAndJumps) {
  const LinkDescription link = describe_link(HyperlinkState(kWebLink, kBoxSize));
  EXPECT_EQ(link.name, u"软件来自Quorrin论坛");
  EXPECT_EQ(link.default_action, u"Jump");
  EXPECT_FALSE(link.traversed);
  HyperlinkSettings untitled = kWebLink;
  untitled.text = u"";
  EXPECT_EQ(describe_link(HyperlinkState(untitled, kBoxSize)).name, u"www.quorrin.example");
}

TEST(LinkActions, APressOpensTheTargetAndTheLinkReadsAsVisitedWhenItOpened) {
  for (const bool opens : {true, false}) {
    RecordingShell shell(opens);
    HyperlinkState state(kWebLink, kBoxSize);
    EXPECT_EQ(press_hyperlink(state, shell), opens) << "repaint, opens " << opens;
    EXPECT_EQ(shell.opened, std::vector<std::string>{"www.quorrin.example"});
    EXPECT_EQ(state.visited(), opens);
    EXPECT_EQ(describe_link(state).traversed, opens);
  }
}

}  // namespace
}  // namespace shiftpad
