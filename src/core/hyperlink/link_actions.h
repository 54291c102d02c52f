#pragma once

#include <string>
#include <string_view>

#include "core/hyperlink/hyperlink_state.h"
#include "core/hyperlink/open_target.h"

namespace shiftpad {

// The name screen readers give a link's one action, its default: the name Windows' own
// links use, so that a screen reader announces it as it does every other link.
inline constexpr std::u16string_view kLinkDefaultAction = u"Jump";

// What assistive technology is told of the hyperlink box: a link, named by the text it
// shows, whose default action is a left press, and which reads as visited once a press has
// opened its target, as its colour shows.
struct LinkDescription {
  std::u16string name;
  std::u16string_view default_action;
  bool traversed = false;
};

LinkDescription describe_link(const HyperlinkState& state);

// A left press on the box, which the default action repeats exactly: opens the target and
// records whether it opened. True when the box must repaint.
bool press_hyperlink(HyperlinkState& state, LinkShell& shell);

}  // namespace shiftpad
