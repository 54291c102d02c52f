/*
 * Checks that describe_link names a hyperlink by its display text, falling back to the web address
 * when that text is empty, and that press_hyperlink asks the shell to open the target and leaves
 * the link visited and traversed only when the shell reported success.
 */
#include "core/hyperlink/link_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link_fixture.h"
#include "recording_shell.h"

namespace shiftpad {
namespace {

using testing::kBoxSize;
using testing::kWebLink;
using testing::RecordingShell;

TEST(LinkActions, TheLinkIsNamedByItsDisplayTextAndJumps) {
  const LinkDescription link = describe_link(HyperlinkState(kWebLink, kBoxSize));
  EXPECT_EQ(link.name, u"软件来自Quorrin论坛");
  EXPECT_EQ(link.default_action, u"Jump");
  EXPECT_FALSE(link.traversed);
  HyperlinkSettings untitled = kWebLink;
  untitled.text = u"";
  // With the display text empty, the name becomes the stored web address.
  EXPECT_EQ(describe_link(HyperlinkState(untitled, kBoxSize)).name, u"www.quorrin.example");
}

TEST(LinkActions, APressOpensTheTargetAndTheLinkReadsAsVisitedWhenItOpened) {
  // Both shell answers are tried; the target is recorded either way, and RecordingShell has no
  // browser to fall back on.
  for (const bool opens : {true, false}) {
    RecordingShell shell;
    shell.opens = opens;
    HyperlinkState state(kWebLink, kBoxSize);
    EXPECT_EQ(press_hyperlink(state, shell), opens) << "repaint, opens " << opens;
    EXPECT_EQ(shell.opened, std::vector<std::string>{"www.quorrin.example"});
    EXPECT_EQ(state.visited(), opens);
    EXPECT_EQ(describe_link(state).traversed, opens);
  }
}

}  // namespace
}  // namespace shiftpad
