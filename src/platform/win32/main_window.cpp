#include "platform/win32/main_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/rules/dpi_scaling.h"
#include "platform/win32/dpi.h"
#include "platform/win32/native_styles.h"
#include "platform/win32/screen_reader_support.h"
#include "platform/win32/wide_text.h"

namespace shiftpad {
namespace {

HMENU control_id(UnitId id) { return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)); }

// The system's default GUI font at the window's DPI. The stock font is made for the DPI
// the session started with; a window on a monitor of another DPI gets it rescaled.
HFONT default_gui_font_at(int dpi) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  font.lfHeight = rescale_pixels(font.lfHeight, system_dpi(), dpi);
  return CreateFontIndirectW(&font);
}

HICON load_icon(HINSTANCE instance, const std::wstring& name, int width, int height) {
  return static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON, width, height, 0));
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, LinkShell& link_shell)
    : instance_(instance), link_shell_(link_shell) {}

MainWindow::~MainWindow() {
  if (window_ != nullptr) {
    destroy();
  }
  if (font_ != nullptr) {
    DeleteObject(font_);
  }
  if (large_icon_ != nullptr) {
    DestroyIcon(large_icon_);
  }
  if (small_icon_ != nullptr) {
    DestroyIcon(small_icon_);
  }
}

bool MainWindow::register_classes(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = MainWindow::procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index, resolved each time the background is erased: the face colour
  // follows a change of colour scheme while the program runs.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  window_class.lpszClassName = kWindowClass;
  // A class registered before, by an earlier window of the process, serves again.
  const bool registered =
      RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return registered && register_hyperlink_class(instance);
}

bool MainWindow::create(const WindowForm& form, Rect outer, NativeEvents& events) {
  form_ = &form;
  const NativeStyle style = window_style(form.settings);
  const std::wstring title = to_wide(form.title);
  // The procedure keeps `this` from WM_NCCREATE on, so every message reaches it.
  window_ = CreateWindowExW(style.extended_style, style.window_class, title.c_str(), style.style,
                            outer.origin.x, outer.origin.y, outer.size.width, outer.size.height,
                            nullptr, nullptr, instance_, this);
  if (window_ == nullptr) {
    return false;
  }
  correct_outer_rect(outer);
  dpi_ = window_dpi(window_);
  set_icons(form.icon);
  if (!std::ranges::all_of(
          form.controls, [this](const ControlForm& control) { return create_control(control); })) {
    return false;
  }
  rescale_contents();
  describe_for_screen_readers(form.controls, [this](UnitId id) { return native(id); });
  // Events of the creation itself are not the user's.
  events_ = &events;
  return true;
}

void MainWindow::correct_outer_rect(Rect outer) {
  RECT actual{};
  GetWindowRect(window_, &actual);
  if (actual.right - actual.left != outer.size.width ||
      actual.bottom - actual.top != outer.size.height) {
    SetWindowPos(window_, nullptr, outer.origin.x, outer.origin.y, outer.size.width,
                 outer.size.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainWindow::set_icons(const IconForm& icon) {
  const std::wstring name(icon.resource_name.begin(), icon.resource_name.end());
  // The form's one image, loaded at each size the window shows it at this DPI: the large
  // one is the form's size scaled, the small one the title bar's.
  const Size large = rescale(icon.size, kFormDpi, dpi_);
  const Size small = small_icon_size(dpi_);
  replace_icon(ICON_BIG, large_icon_, load_icon(instance_, name, large.width, large.height));
  replace_icon(ICON_SMALL, small_icon_, load_icon(instance_, name, small.width, small.height));
}

void MainWindow::replace_icon(WPARAM kind, HICON& owned, HICON loaded) {
  // Where the image cannot be loaded at the new size, the window keeps the old one.
  if (loaded == nullptr) {
    return;
  }
  SendMessageW(window_, WM_SETICON, kind, reinterpret_cast<LPARAM>(loaded));
  if (HICON previous = std::exchange(owned, loaded); previous != nullptr) {
    DestroyIcon(previous);
  }
}

bool MainWindow::create_control(const ControlForm& control) {
  const NativeStyle style = control_style(control);
  if (style.window_class == nullptr) {
    return false;
  }
  const Rect place = rescale(control.place, kFormDpi, dpi_);
  const std::wstring text = to_wide(control.text);
  HyperlinkControl* hyperlink = nullptr;
  if (control.kind == UnitKind::HyperlinkBox) {
    hyperlinks_.push_back(
        std::make_unique<HyperlinkControl>(*control.hyperlink, control.place.size, link_shell_));
    hyperlink = hyperlinks_.back().get();
  }
  HWND native = CreateWindowExW(style.extended_style, style.window_class, text.c_str(), style.style,
                                place.origin.x, place.origin.y, place.size.width, place.size.height,
                                window_, control_id(control.id), instance_, hyperlink);
  if (native == nullptr) {
    return false;
  }
  if (control.kind == UnitKind::EditBox) {
    // 0 lifts the system's own limit of 30,000 characters.
    SendMessageW(native, EM_SETLIMITTEXT, static_cast<WPARAM>(control.edit_box->max_length), 0);
  }
  controls_.push_back({&control, native});
  return true;
}

void MainWindow::rescale_contents() {
  HFONT previous_font = std::exchange(font_, default_gui_font_at(dpi_));
  for (const Control& control : controls_) {
    const Rect place = rescale(control.form->place, kFormDpi, dpi_);
    SetWindowPos(control.window, nullptr, place.origin.x, place.origin.y, place.size.width,
                 place.size.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  if (previous_font != nullptr) {
    DeleteObject(previous_font);
  }
}

void MainWindow::on_dpi_changed(WPARAM wparam, const RECT& suggested) {
  // Moved to a monitor of another DPI: the system suggests where; the size stays the
  // form's, scaled.
  dpi_ = HIWORD(wparam);
  const Size outer = rescale(form_->outer_size, kFormDpi, dpi_);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.width, outer.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  rescale_contents();
  set_icons(form_->icon);
}

void MainWindow::show() {
  // As a dialog does: focus cues hidden or shown by how the user last gave input.
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  UpdateWindow(window_);
}

void MainWindow::destroy() {
  events_ = nullptr;
  DestroyWindow(window_);
}

std::u16string MainWindow::text(UnitId control) const {
  const Control* found = find(control);
  if (found == nullptr) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(found->window)) + 1, L'\0');
  const int length = GetWindowTextW(found->window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return from_wide(text);
}

void MainWindow::set_text(UnitId control, std::u16string_view text) {
  const Control* found = find(control);
  if (found == nullptr) {
    return;
  }
  const std::wstring wide = to_wide(text);
  writing_text_ = true;
  SetWindowTextW(found->window, wide.c_str());
  writing_text_ = false;
}

void MainWindow::focus(UnitId control) const {
  if (const Control* found = find(control)) {
    SetFocus(found->window);
  }
}

void MainWindow::select_all(UnitId edit_box) const {
  if (const Control* found = find(edit_box)) {
    SendMessageW(found->window, EM_SETSEL, 0, -1);
  }
}

std::optional<UnitId> MainWindow::focused_unit() const {
  const Control* found = find(GetFocus());
  return found != nullptr ? std::optional(found->form->id) : std::nullopt;
}

HWND MainWindow::native(UnitId id) const {
  const Control* found = find(id);
  return found != nullptr ? found->window : nullptr;
}

const MainWindow::Control* MainWindow::find(UnitId id) const {
  const auto found = std::ranges::find_if(
      controls_, [id](const Control& control) { return control.form->id == id; });
  return found == controls_.end() ? nullptr : &*found;
}

const MainWindow::Control* MainWindow::find(HWND window) const {
  const auto found = std::ranges::find(controls_, window, &Control::window);
  return window == nullptr || found == controls_.end() ? nullptr : &*found;
}

}  // namespace shiftpad
