/*
 * Turns the form's settings into the class name, style and extended style of each native window.
 * window_style builds the top-level frame from the window settings, and control_style picks the
 * system or own class for each unit kind and adds the child bits all controls share. A unit of
 * kind Window has no control of its own, so it gets a null class and zero styles.
 */
#include "platform/win32/native_styles.h"

namespace shiftpad {
namespace {

DWORD flag_if(bool condition, DWORD flag) { return condition ? flag : 0; }

DWORD edit_box_style(const EditBoxSettings& settings) {
  // ES_NOHIDESEL left out: the selection shows only while the box has the focus.
  return ES_LEFT | ES_AUTOHSCROLL | flag_if(settings.read_only, ES_READONLY) |
         flag_if(settings.password, ES_PASSWORD) | flag_if(!settings.hide_selection, ES_NOHIDESEL);
}

DWORD button_style(const ButtonSettings& settings) {
  // BS_DEFPUSHBUTTON only gives the button the heavier border of a default button.
  return settings.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

}  // namespace

NativeStyle window_style(const WindowSettings& settings) {
  // Children paint their own areas, so the window leaves them out of its own.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  // The close button is drawn only when the window has WS_SYSMENU, so either setting turns it on.
  style |= flag_if(settings.has_window_menu || settings.has_close_button, WS_SYSMENU);
  style |= flag_if(settings.resizable, WS_THICKFRAME);
  style |= flag_if(settings.has_minimise_button, WS_MINIMIZEBOX);
  style |= flag_if(settings.has_maximise_button, WS_MAXIMIZEBOX);
  DWORD extended = flag_if(!settings.resizable, WS_EX_DLGMODALFRAME);
  // A window without a taskbar button becomes a tool window, which also gives it the narrower
  // tool-window caption.
  extended |= settings.taskbar_button ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  extended |= flag_if(settings.always_on_top, WS_EX_TOPMOST);
  return {kWindowClass, style, extended};
}

NativeStyle control_style(const ControlForm& control) {
  const DWORD common = WS_CHILD | WS_VISIBLE | flag_if(control.tab_stop, WS_TABSTOP);
  switch (control.kind) {
    case UnitKind::EditBox:
      return {L"EDIT", common | edit_box_style(*control.edit_box), WS_EX_CLIENTEDGE};
    case UnitKind::Button:
      return {L"BUTTON", common | button_style(*control.button), 0};
    case UnitKind::HyperlinkBox:
      return {kHyperlinkClass, common, 0};
    case UnitKind::Window:
      break;
  }
  // Reached for the Window kind and for any value the switch does not list.
  return {nullptr, 0, 0};
}

}  // namespace shiftpad
