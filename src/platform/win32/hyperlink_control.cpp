/*
 * Implements the hyperlink box window. Its procedure finds the HyperlinkControl handed to
 * CreateWindowExW and routes painting, font, mouse, press and accessibility messages to it. Mouse
 * positions are mapped from on-screen pixels to form coordinates and given to HyperlinkState,
 * whose returned effects decide capture and repainting. Presses go through press_hyperlink with
 * the LinkShell. The object pointer sits in GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY;
 * before and after that, messages get the default handling.
 */
#include "platform/win32/hyperlink_control.h"

#include <windowsx.h>

#include <optional>

#include "core/hyperlink/display_text.h"
#include "core/rules/dpi_scaling.h"
#include "platform/win32/native_styles.h"
#include "platform/win32/wide_text.h"

namespace shiftpad {
namespace {

COLORREF to_colorref(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

// Device pixels, which may be scaled from the form's size.
Size client_size(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

HyperlinkControl* control_of(HWND window) {
  // Null before WM_NCCREATE has stored the object and after WM_NCDESTROY has cleared it.
  return reinterpret_cast<HyperlinkControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

bool register_hyperlink_class(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = HyperlinkControl::procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_HAND);  // the system's pointing hand
  window_class.lpszClassName = kHyperlinkClass;
  // A class already registered in this process counts as success, so a second call does not fail.
  return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HyperlinkControl::HyperlinkControl(const HyperlinkSettings& settings, Size form_size,
                                   LinkShell& link_shell)
    : state_(settings, form_size),
      form_size_(form_size),
      link_shell_(link_shell),
      display_text_(to_wide(hyperlink_display_text(settings))) {}

LRESULT CALLBACK HyperlinkControl::procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  // The last argument of CreateWindowExW arrives here. Storing it makes this and every later
  // message reach the object.
  if (message == WM_NCCREATE) {
    auto* created =
        static_cast<HyperlinkControl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    created->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  HyperlinkControl* control = control_of(window);
  if (control == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // The window's last message. Clearing both links means nothing afterwards touches the object
  // through the window.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    control->window_ = nullptr;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return control->handle(message, wparam, lparam);
}

LRESULT HyperlinkControl::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills every pixel it repaints
    case WM_MOUSEMOVE:
      mouse_moved(lparam);
      return 0;
    case WM_LBUTTONDOWN:
      press();
      return 0;
    case WM_LBUTTONDBLCLK:
      return 0;
    case WM_SETFONT:
      // The box only borrows the handle and never deletes it.
      font_ = reinterpret_cast<HFONT>(wparam);
      // LOWORD of lparam is WM_SETFONT's redraw flag.
      if (LOWORD(lparam) != 0) {
        repaint_whole();
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_GETOBJECT:
      if (const std::optional<LRESULT> object =
              accessible_.answer_get_object(window_, wparam, lparam, *this)) {
        return *object;
      }
      return DefWindowProcW(window_, message, wparam, lparam);
    case WM_DESTROY:
      // Clients may keep the object longer than the window lives.
      accessible_.disconnect();
      return DefWindowProcW(window_, message, wparam, lparam);
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void HyperlinkControl::paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  // The face colour is looked up now, so a change of colour scheme shows at once.
  FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, to_colorref(state_.text_colour()));
  // Before any WM_SETFONT, the stock GUI font is used.
  HGDIOBJ font = font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT);
  HGDIOBJ previous_font = SelectObject(dc, font);
  RECT client{};
  GetClientRect(window_, &client);
  // DT_NOPREFIX: "&" is shown as itself. The client rectangle clips the text.
  DrawTextW(dc, display_text_.c_str(), static_cast<int>(display_text_.size()), &client,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The previous font is put back before EndPaint, so the DC is returned as it was found.
  SelectObject(dc, previous_font);
  EndPaint(window_, &paint);
}

void HyperlinkControl::mouse_moved(LPARAM position) {
  // Signed: under the capture the pointer may be left of or above the box.
  const Point native{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  // Scales the native position by the ratio of the form size to the on-screen client size.
  const Point form_position = to_form_position(native, client_size(window_), form_size_);
  // The second argument tells the state whether this box holds the capture right now.
  const HoverEffects effects = state_.on_mouse_move(form_position, GetCapture() == window_);
  if (effects.take_capture) {
    SetCapture(window_);
  }
  if (effects.release_capture) {
    ReleaseCapture();
  }
  if (effects.repaint) {
    repaint_whole();
  }
}

void HyperlinkControl::press() {
  // Repaints only when press_hyperlink reports a change of state.
  if (press_hyperlink(state_, link_shell_)) {
    repaint_whole();
  }
}

// The qualified name calls the free function, not this member.
LinkDescription HyperlinkControl::describe_link() const { return shiftpad::describe_link(state_); }

// FALSE skips erasing, since paint fills the dirty area itself.
void HyperlinkControl::repaint_whole() { InvalidateRect(window_, nullptr, FALSE); }

}  // namespace shiftpad
