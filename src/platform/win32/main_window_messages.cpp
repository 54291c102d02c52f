// The main window's message handling: each message becomes at most one NativeEvents call.
#include "platform/win32/key_translation.h"
#include "platform/win32/main_window.h"
#include "platform/win32/screen_reader_support.h"

namespace shiftpad {
namespace {

COLORREF to_colorref(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

MainWindow* window_object(HWND window) {
  return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  MainWindow* self = window_object(window);
  if (self == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (message == WM_DESTROY && self->form_ != nullptr) {
    // The controls still exist here; their annotations go before they do.
    forget_screen_reader_descriptions(self->form_->controls,
                                      [self](UnitId id) { return self->native(id); });
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    self->controls_.clear();
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return self->handle(message, wparam, lparam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  if (events_ == nullptr) {
    // Being built or being destroyed: nothing reaches the runtime.
    return default_handling(message, wparam, lparam);
  }
  switch (message) {
    case WM_COMMAND:
      on_command(wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_ACTIVATE:
      on_activate(wparam);
      return 0;
    case WM_SETFOCUS:
      events_->on_window_activated();
      return 0;
    case WM_CLOSE:
      // The runtime decides, and destroys the window through the platform layer.
      events_->on_close_requested();
      return 0;
    case WM_DESTROY:
      events_->on_window_destroyed();
      return 0;
    default:
      return default_handling(message, wparam, lparam);
  }
}

LRESULT MainWindow::default_handling(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
    // A read-only edit box asks with WM_CTLCOLORSTATIC.
    return on_edit_box_colour(message, reinterpret_cast<HDC>(wparam),
                              reinterpret_cast<HWND>(lparam));
  }
  if (message == WM_DPICHANGED) {
    on_dpi_changed(wparam, *reinterpret_cast<const RECT*>(lparam));
    return 0;
  }
  if (message == WM_CLOSE) {
    return 0;  // only the runtime closes the window
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

bool MainWindow::take_key(const MSG& message) {
  if (events_ == nullptr || window_ == nullptr ||
      (message.hwnd != window_ && IsChild(window_, message.hwnd) == FALSE)) {
    return false;
  }
  const std::optional<KeyPress> key = translate_key_message(message);
  if (!key) {
    return false;
  }
  return events_->on_key_press(*key);
}

void MainWindow::show_focus_cues() {
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void MainWindow::on_command(WPARAM wparam, HWND sender) {
  const Control* control = find(sender);
  if (control == nullptr) {
    return;
  }
  const WORD notification = HIWORD(wparam);
  if (control->form->kind == UnitKind::EditBox && notification == EN_CHANGE && !writing_text_) {
    events_->on_text_edited(control->form->id);
  } else if (control->form->kind == UnitKind::Button && notification == BN_CLICKED) {
    events_->on_button_clicked(control->form->id);
  }
}

LRESULT MainWindow::on_edit_box_colour(UINT message, HDC dc, HWND edit_box) {
  const Control* control = find(edit_box);
  if (control == nullptr || control->form->kind != UnitKind::EditBox) {
    return DefWindowProcW(window_, message, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(edit_box));
  }
  const EditBoxSettings& settings = *control->form->edit_box;
  SetTextColor(dc, to_colorref(settings.text_colour));
  SetBkColor(dc, to_colorref(settings.background_colour));
  // The DC's own brush: nothing to create or free for the box's background.
  SetDCBrushColor(dc, to_colorref(settings.background_colour));
  return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

void MainWindow::on_activate(WPARAM wparam) {
  // The focus has not moved yet when deactivation is reported, so it is still readable.
  // On activation the runtime puts the focus where it belongs; DefWindowProcW would put
  // it on the window itself.
  if (LOWORD(wparam) == WA_INACTIVE) {
    events_->on_window_deactivated(focused_unit());
  } else {
    events_->on_window_activated();
  }
}

}  // namespace shiftpad
