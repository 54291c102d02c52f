/*
 * Tests the screen reader rules on the main form's controls. accessible_name gives each control
 * its name, and screen_reader_order gives the reading order, which differs from the tab order by
 * putting both buttons before 编辑框2 and the link box last. plain_text_run treats a box's text as
 * one run covering 0 to its length.
 */
#include "core/rules/screen_reader_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app/main_form.h"

namespace shiftpad {
namespace {

TEST(ScreenReader, NamesTellTheBoxesApartAndTheRestKeepTheirText) {
  std::map<UnitId, std::u16string> names;
  // Collected into a map by id so that every control's name is compared in one expectation.
  for (const ControlForm& control : main_form().controls) {
    names[control.id] = std::u16string(accessible_name(control));
  }
  const std::map<UnitId, std::u16string> expected{{units::编辑框1, u"输入"},
                                                  {units::编辑框2, u"输出"},
                                                  {units::按钮1, u"解密"},
                                                  {units::按钮2, u"加密"},
                                                  {units::超级链接框1, u"软件来自Quorrin论坛"}};
  EXPECT_EQ(names, expected);
}

TEST(ScreenReader, WalksTheControlsInReadingOrder) {
  EXPECT_EQ(screen_reader_order(main_form().controls),
            (std::vector{units::编辑框1, units::按钮1, units::按钮2, units::编辑框2,
                         units::超级链接框1}));
}

TEST(ScreenReader, APlainTextIsOneRunThatHoldsEveryOffsetUpToItsEnd) {
  struct Case {
    int offset;
    int length;
    std::optional<TextRun> run;
  };
  const auto whole = [](int length) { return TextRun{.start = 0, .end = length}; };
  // An offset equal to the length still falls in the run, so 0 of 0 gives an empty run; anything
  // below 0 or past the length gives none.
  const std::vector<Case> cases{
      {0, 3, whole(3)},     {1, 3, whole(3)},
      {2, 3, whole(3)},     {3, 3, whole(3)},  // at the end, the run that ends there
      {4, 3, std::nullopt}, {-1, 3, std::nullopt},
      {0, 1, whole(1)},     {0, 0, whole(0)},  // an empty box
      {1, 0, std::nullopt}, {65'536, 65'536, whole(65'536)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain_text_run(c.offset, c.length), c.run)
        << "offset " << c.offset << " of " << c.length;
  }
}

}  // namespace
}  // namespace shiftpad
