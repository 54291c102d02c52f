// The form's own consistency: what a slip in its tables would break in every platform's
// window at once.
#include "core/app/main_form.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/app/program.h"
#include "core/commands/commands.h"
#include "core/rules/focus_rules.h"

namespace shiftpad {
namespace {

// Edges are compared strictly, so two places that only share an edge do not overlap: a at x 0 with
// width 10 and b at x 10 fails the test 10 < 0 + 10.
bool overlap(const Rect& a, const Rect& b) {
  return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
         a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

TEST(MainForm, EveryUnitHasItsOwnIdAndTheSettingsOfItsKind) {
  const WindowForm& form = main_form();
  std::set<UnitId> ids{form.id};
  for (const ControlForm& control : form.controls) {
    EXPECT_TRUE(ids.insert(control.id).second) << "a second unit with the id of a control";
    EXPECT_EQ(control.edit_box != nullptr, control.kind == UnitKind::EditBox);
    EXPECT_EQ(control.button != nullptr, control.kind == UnitKind::Button);
    EXPECT_EQ(control.hyperlink != nullptr, control.kind == UnitKind::HyperlinkBox);
  }
  // The set starts with the window's id, so 6 means five controls whose ids are all distinct and
  // none equal to the window's.
  EXPECT_EQ(ids.size(), 6U);
}

TEST(MainForm, ControlsDoNotOverlap) {
  const auto& controls = main_form().controls;
  // Each unordered pair is checked once, because b starts just past a.
  for (auto a = controls.begin(); a != controls.end(); ++a) {
    for (auto b = a + 1; b != controls.end(); ++b) {
      EXPECT_FALSE(overlap(a->place, b->place))
          << "units " << static_cast<unsigned>(a->id) << " and " << static_cast<unsigned>(b->id);
    }
  }
}

TEST(MainForm, TabWalksTheInputBoxOutputBoxDecryptThenEncrypt) {
  const auto& controls = main_form().controls;
  std::vector<UnitId> walked;
  std::optional<UnitId> at = first_in_focus_order(controls);
  // Five steps over four focusable controls: the fifth proves the walk wraps from 按钮2 back to
  // 编辑框1, and the hyperlink box never appears in it.
  for (int i = 0; i < 5; ++i) {
    // value() throws if the walk ever yields no control, which fails the test rather than pushing
    // a bogus id.
    walked.push_back(at.value());
    at = step_focus(controls, at, FocusStep::Next);
  }
  EXPECT_EQ(walked, (std::vector{units::编辑框1, units::编辑框2, units::按钮1, units::按钮2,
                                 units::编辑框1}));
}

// Exactly three bindings, each to its own routine: the window's created event, 解密's
// click and 加密's click.
TEST(MainForm, BindsCreatedAndEachButtonToItsOwnHandler) {
  const WindowForm& form = main_form();
  ASSERT_EQ(form.bindings.size(), 1U);
  EXPECT_EQ(form.bindings.front().event, EventKind::Created);
  EXPECT_EQ(form.bindings.front().handler, &handle_window_created);
  // Any control missing from this map must have no binding at all, so a binding added to an edit
  // box or the link fails here.
  const std::map<UnitId, Handler> expected{{units::按钮1, &handle_decrypt_click},
                                           {units::按钮2, &handle_encrypt_click}};
  for (const ControlForm& control : form.controls) {
    const auto handler = expected.find(control.id);
    if (handler == expected.end()) {
      EXPECT_TRUE(control.bindings.empty()) << "an unbound unit has a binding";
      continue;
    }
    // ASSERT stops this test on a wrong count, so front() is never read from an empty list.
    ASSERT_EQ(control.bindings.size(), 1U);
    EXPECT_EQ(control.bindings.front().event, EventKind::Clicked);
    EXPECT_EQ(control.bindings.front().handler, handler->second);
  }
}

TEST(MainForm, CaptionsTitleAndLinkTextAreTheProgramsOwn) {
  const WindowForm& form = main_form();
  EXPECT_EQ(form.title, u"加解密程序  By:Voskar");
  std::map<UnitId, std::u16string_view> texts;
  for (const ControlForm& control : form.controls) {
    // A control absent from the form leaves its entry unset; operator[] then yields an empty view
    // and the compare below fails instead of crashing.
    texts[control.id] = control.text;
  }
  EXPECT_EQ(texts[units::按钮1], u"解密");
  EXPECT_EQ(texts[units::按钮2], u"加密");
  EXPECT_EQ(texts[units::超级链接框1], u"软件来自Quorrin论坛");
}

}  // namespace
}  // namespace shiftpad
