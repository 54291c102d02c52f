#pragma once

#include <windows.h>

#include "core/form/form_types.h"

namespace shiftpad {

inline constexpr const wchar_t* kWindowClass = L"ShiftpadWindow";
inline constexpr const wchar_t* kHyperlinkClass = L"ShiftpadHyperlink";

struct NativeStyle {
  const wchar_t* window_class;
  DWORD style;
  DWORD extended_style;
};

// The frame the window's settings describe: a fixed dialog-style frame whose title bar
// carries the window menu and only the buttons the settings ask for.
NativeStyle window_style(const WindowSettings& settings);

// The native control of each kind of unit, with the form's settings as styles.
NativeStyle control_style(const ControlForm& control);

}  // namespace shiftpad
