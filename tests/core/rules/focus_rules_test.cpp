/*
 * Tests the focus rules that come from a form's tab stops. step_focus moves to the next or
 * previous tab stop in the form's order and wraps at both ends. FocusMemory returns the control
 * remembered at deactivation once, then falls back to the first control in focus order, which is
 * 编辑框1 on the main form.
 */
#include "core/rules/focus_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/app/main_form.h"

namespace shiftpad {
namespace {

using units::按钮1;
using units::按钮2;
using units::窗口;
using units::编辑框1;
using units::编辑框2;
using units::超级链接框1;

// Helpers that step through the main form's own controls.
std::optional<UnitId> next(std::optional<UnitId> from) {
  return step_focus(main_form().controls, from, FocusStep::Next);
}
std::optional<UnitId> previous(std::optional<UnitId> from) {
  return step_focus(main_form().controls, from, FocusStep::Previous);
}

TEST(FocusOrder, TabAndShiftTabStepThroughTheFourControlsAndWrap) {
  struct Case {
    UnitId from;
    UnitId next;
    UnitId previous;
  };
  // The order is 编辑框1, 编辑框2, 按钮1, 按钮2. Next from the last wraps to the first, and previous from
  // the first wraps to the last.
  for (const Case& c : std::vector<Case>{{编辑框1, 编辑框2, 按钮2},
                                         {编辑框2, 按钮1, 编辑框1},
                                         {按钮1, 按钮2, 编辑框2},
                                         {按钮2, 编辑框1, 按钮1}}) {
    EXPECT_EQ(next(c.from), c.next);
    EXPECT_EQ(previous(c.from), c.previous);
  }
}

TEST(FocusOrder, OutsideTheOrderNextGivesTheFirstAndPreviousTheLast) {
  // Nothing focused, the link box (not a tab stop) and the window itself all count as outside the
  // order.
  for (const std::optional<UnitId> from :
       {std::optional<UnitId>{}, std::optional{超级链接框1}, std::optional{窗口}}) {
    EXPECT_EQ(next(from), 编辑框1);
    EXPECT_EQ(previous(from), 按钮2);
  }
}

// The order is the form's: other tab stops make another order, and no tab stop at all
// leaves the focus where it is.
TEST(FocusOrder, ComesFromTheFormsTabStops) {
  // A copy, so that changing its tab stops leaves main_form untouched.
  std::vector<ControlForm> copy(main_form().controls.begin(), main_form().controls.end());
  for (ControlForm& control : copy) {
    control.tab_stop = control.id == 按钮1 || control.id == 编辑框2;
  }
  // The form's order holds among the remaining stops, so 编辑框2 comes before 按钮1.
  EXPECT_EQ(first_in_focus_order(copy), 编辑框2);
  EXPECT_EQ(step_focus(copy, 编辑框2, FocusStep::Next), 按钮1);
  EXPECT_EQ(step_focus(copy, 按钮1, FocusStep::Next), 编辑框2);
  // 编辑框1 is no longer a stop, so stepping back from it gives the last stop.
  EXPECT_EQ(step_focus(copy, 编辑框1, FocusStep::Previous), 按钮1);

  for (ControlForm& control : copy) {
    control.tab_stop = false;
  }
  EXPECT_EQ(first_in_focus_order(copy), std::nullopt);
  // With no tab stop, stepping returns the control it started from.
  EXPECT_EQ(step_focus(copy, 编辑框1, FocusStep::Next), 编辑框1);
  FocusMemory memory(copy);
  memory.remember(编辑框1);
  // With no focusable control left, even a remembered one gives no target.
  EXPECT_EQ(memory.take_focus_target(), std::nullopt);
}

TEST(FocusMemory, RemembersTheFocusOnceThenFallsBackToTheInputBox) {
  for (const UnitId focused : {编辑框1, 编辑框2, 按钮1, 按钮2}) {
    FocusMemory memory(main_form().controls);
    memory.remember(focused);
    EXPECT_EQ(memory.take_focus_target(), focused);
    EXPECT_EQ(memory.take_focus_target(), 编辑框1);  // forgotten
  }
}

TEST(FocusMemory, NothingOrNoFocusableControlRememberedGivesTheInputBox) {
  FocusMemory fresh(main_form().controls);
  EXPECT_EQ(fresh.take_focus_target(), 编辑框1);

  for (const std::optional<UnitId> focused :
       {std::optional<UnitId>{}, std::optional{窗口}, std::optional{超级链接框1},
        std::optional{UnitId{0x12345678}}}) {
    FocusMemory memory(main_form().controls);
    memory.remember(focused);
    EXPECT_EQ(memory.take_focus_target(), 编辑框1);
  }
}

TEST(FocusMemory, TheLatestDeactivationCounts) {
  FocusMemory memory(main_form().controls);
  memory.remember(按钮1);
  memory.remember(编辑框2);
  EXPECT_EQ(memory.take_focus_target(), 编辑框2);

  memory.remember(按钮2);
  // Forgetting the focus also counts as the latest deactivation, so 按钮2 is dropped.
  memory.remember(std::nullopt);  // deactivated with nothing focused
  EXPECT_EQ(memory.take_focus_target(), 编辑框1);
}

}  // namespace
}  // namespace shiftpad
