// The native styles that the form's settings become: the fixed dialog-style frame, the
// edit boxes and buttons as the form describes them.
#include "platform/win32/native_styles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/app/main_form.h"

namespace shiftpad {
namespace {

// Finds the form's control by its id field; the id must be one of main_form's controls, since the
// result is dereferenced without a check.
const ControlForm& control(UnitId id) {
  return *std::ranges::find(main_form().controls, id, &ControlForm::id);
}

TEST(NativeStyles, TheWindowHasAFixedDialogFrameWithTheWindowMenuAndATaskbarButton) {
  const NativeStyle style = window_style(main_form().settings);
  EXPECT_EQ(std::wstring_view(style.window_class), L"ShiftpadWindow");
  EXPECT_EQ(style.style,
            static_cast<DWORD>(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN));
  EXPECT_EQ(style.extended_style, static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW));
}

// Starting from the form's own settings, all five flags are flipped. The frame bits are checked
// through a mask, but the extended style is compared whole: without a taskbar button the window is
// expected to get WS_EX_TOOLWINDOW in place of WS_EX_APPWINDOW, and WS_EX_DLGMODALFRAME is
// expected to be gone.
TEST(NativeStyles, OtherWindowSettingsChangeTheFrame) {
  WindowSettings settings = main_form().settings;
  settings.resizable = true;
  settings.has_minimise_button = true;
  settings.has_maximise_button = true;
  settings.taskbar_button = false;
  settings.always_on_top = true;
  const NativeStyle style = window_style(settings);
  EXPECT_EQ(style.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            static_cast<DWORD>(WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(style.extended_style, static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
}

// Edit boxes get the sunken client edge and buttons get no extended style; the hyperlink box takes
// its own window class and, unlike the others, no tab stop.
TEST(NativeStyles, EachControlOfTheFormBecomesItsNativeControl) {
  struct Case {
    UnitId id;
    std::wstring_view window_class;
    DWORD style;
    DWORD extended_style;
  };
  constexpr DWORD kEditBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
  constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  for (const Case& c : {
           Case{units::编辑框1, L"EDIT", kEditBox, WS_EX_CLIENTEDGE},
           Case{units::编辑框2, L"EDIT", kEditBox, WS_EX_CLIENTEDGE},
           Case{units::按钮1, L"BUTTON", kButton, 0},
           Case{units::按钮2, L"BUTTON", kButton, 0},
           Case{units::超级链接框1, L"ShiftpadHyperlink", WS_CHILD | WS_VISIBLE, 0},
       }) {
    const NativeStyle style = control_style(control(c.id));
    EXPECT_EQ(std::wstring_view(style.window_class), c.window_class);
    // The id is printed in hexadecimal so that a failure names its case.
    EXPECT_EQ(style.style, c.style) << std::hex << static_cast<unsigned>(c.id);
    EXPECT_EQ(style.extended_style, c.extended_style) << std::hex << static_cast<unsigned>(c.id);
  }
}

TEST(NativeStyles, EditBoxAndButtonSettingsBecomeTheirStyles) {
  EditBoxSettings edit_settings{.read_only = true, .password = true, .hide_selection = false};
  // This is a copy of the form's control, so pointing it at local settings leaves main_form
  // untouched.
  ControlForm edit = control(units::编辑框1);
  edit.edit_box = &edit_settings;
  EXPECT_EQ(control_style(edit).style & (ES_READONLY | ES_PASSWORD | ES_NOHIDESEL),
            static_cast<DWORD>(ES_READONLY | ES_PASSWORD | ES_NOHIDESEL));

  // Both switches show in a whole-style comparison: is_default turns BS_PUSHBUTTON into
  // BS_DEFPUSHBUTTON, and tab_stop false drops WS_TABSTOP.
  const ButtonSettings default_button{.is_default = true};
  ControlForm button = control(units::按钮2);
  button.button = &default_button;
  button.tab_stop = false;
  EXPECT_EQ(control_style(button).style,
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON));
}

}  // namespace
}  // namespace shiftpad
