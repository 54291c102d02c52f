/*
 * Connects the hyperlink state to screen readers and presses: describe_link only reads the state,
 * and press_hyperlink opens the target and records the outcome.
 */
#include "core/hyperlink/link_actions.h"

#include "core/hyperlink/display_text.h"

namespace shiftpad {

LinkDescription describe_link(const HyperlinkState& state) {
  return {.name = hyperlink_display_text(state.settings()),
          .default_action = kLinkDefaultAction,
          .traversed = state.visited()};
}

bool press_hyperlink(HyperlinkState& state, LinkShell& shell) {
  // open_target runs first and its result becomes the visited flag, so a failed open clears an
  // earlier visited mark.
  return state.on_left_press(open_target(state.settings(), shell));
}

}  // namespace shiftpad
