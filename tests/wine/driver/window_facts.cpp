/*
 * Reads what another process can see of the program's windows and turns each into a JsonLine
 * record, with rectangles given as x, y, width and height. Every message goes through
 * send_message, so a window that is hung or slow for ten seconds yields nullopt instead of
 * stalling the caller. find_top_level_window walks the top-level windows with EnumWindows, passing
 * a WindowSearch through the LPARAM and stopping at the first match.
 */
#include "window_facts.h"

#include <array>
#include <vector>

namespace driver {
namespace {

constexpr UINT kAnswerTimeoutMs = 10000;

// SendMessageTimeoutW returns zero both on timeout and when the target is judged hung
// (SMTO_ABORTIFHUNG); either way there is no answer to report.
std::optional<LRESULT> send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                          &result) == 0) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

// A failed GetClassNameW returns 0, which gives an empty string; longer names are cut to fit the
// 256-character buffer.
std::wstring class_of(HWND window) {
  std::array<wchar_t, 256> name{};
  const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return {name.data(), static_cast<std::size_t>(length)};
}

struct WindowSearch {
  DWORD process_id;
  std::wstring_view class_name;
  bool visible_only;
  HWND found;
};

// Returning FALSE ends the enumeration, so `found` holds the first match in EnumWindows order and
// stays nullptr when nothing matches.
BOOL CALLBACK match_window(HWND window, LPARAM search_address) {
  auto& search = *reinterpret_cast<WindowSearch*>(search_address);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.process_id && class_of(window) == search.class_name &&
      (!search.visible_only || IsWindowVisible(window) != FALSE)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// The cast through DWORD keeps only the 32 style bits, unsigned, so a set top bit is not
// sign-extended: 0x80000000 comes out as 2147483648, not a negative number.
std::int64_t style_of(HWND window, int index) {
  return static_cast<std::int64_t>(static_cast<DWORD>(GetWindowLongPtrW(window, index)));
}

RECT rect_in_parent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // A null source means the two corners are taken as screen points and mapped into the parent's
  // client coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

JsonLine describe_window(HWND window) {
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // One extra slot for the terminating null that GetWindowTextW writes; the count it returns, not
  // the buffer size, bounds the title.
  std::vector<wchar_t> title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
  const int title_length = GetWindowTextW(window, title.data(), static_cast<int>(title.size()));
  JsonLine line;
  line.add("title", std::wstring_view(title.data(), static_cast<std::size_t>(title_length)))
      .add("class", class_of(window))
      .add("style", style_of(window, GWL_STYLE))
      .add("exstyle", style_of(window, GWL_EXSTYLE))
      .add("outer", {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top})
      .add("client_origin", {origin.x, origin.y})
      .add("client_size", {client.right, client.bottom})
      .add("screen", {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)})
      .add("x11_window", static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(
                             GetPropW(window, L"__wine_x11_whole_window"))));
  return line;
}

JsonLine describe_control(HWND control) {
  const RECT place = rect_in_parent(control);
  RECT screen{};
  GetWindowRect(control, &screen);
  const std::wstring class_name = class_of(control);
  JsonLine line;
  line.add("id", static_cast<std::int64_t>(GetDlgCtrlID(control)))
      .add("class", class_name)
      .add("text", window_text(control).value_or(L""))
      .add("style", style_of(control, GWL_STYLE))
      .add("exstyle", style_of(control, GWL_EXSTYLE))
      .add("place", {place.left, place.top, place.right - place.left, place.bottom - place.top})
      .add("screen",
           {screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top});
  // Only edit boxes are asked for a limit; -1 stands for a box that did not answer.
  if (class_name == L"Edit") {
    line.add("limit",
             static_cast<std::int64_t>(send_message(control, EM_GETLIMITTEXT, 0, 0).value_or(-1)));
  }
  return line;
}

JsonLine describe_focus(HWND window, DWORD ui_thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const bool read = GetGUIThreadInfo(ui_thread, &info) != FALSE;
  // A control id is reported only for a direct child of `window`; focus anywhere else gives 0.
  const bool on_control = info.hwndFocus != nullptr && GetParent(info.hwndFocus) == window;
  return JsonLine()
      .add("read", read)
      .add("focus", static_cast<std::int64_t>(on_control ? GetDlgCtrlID(info.hwndFocus) : 0))
      .add("focus_is_window", info.hwndFocus == window)
      .add("active_is_window", info.hwndActive == window)
      .add("foreground_is_window", GetForegroundWindow() == window);
}

std::optional<std::int64_t> text_width(HWND edit_box) {
  const std::optional<LRESULT> length = send_message(edit_box, WM_GETTEXTLENGTH, 0, 0);
  // At least two characters are needed for two distinct positions; a missing answer or another
  // class also gives nullopt.
  if (class_of(edit_box) != L"Edit" || !length || *length < 2) {
    return std::nullopt;
  }
  // A single-line box answers the left edge of a character in its low word.
  const auto left_of = [edit_box](LRESULT index) {
    const LRESULT place =
        send_message(edit_box, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0).value_or(0);
    // The SHORT cast keeps negative positions, as for text scrolled out to the left.
    return static_cast<std::int64_t>(static_cast<SHORT>(LOWORD(place)));
  };
  // The span runs to the last character's left edge, so its own width is left out: first at 2,
  // last at 82, width 80.
  return left_of(*length - 1) - left_of(0);
}

HWND find_top_level_window(DWORD process_id, std::wstring_view class_name, bool visible_only) {
  WindowSearch search{process_id, class_name, visible_only, nullptr};
  EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::optional<std::wstring> window_text(HWND window) {
  const std::optional<LRESULT> length = send_message(window, WM_GETTEXTLENGTH, 0, 0);
  if (!length) {
    return std::nullopt;
  }
  // Room for the terminating null; resizing to the copied count drops it and any unused room.
  std::wstring text(static_cast<std::size_t>(*length) + 1, L'\0');
  const std::optional<LRESULT> copied =
      send_message(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  if (!copied) {
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(*copied));
  return text;
}

bool set_window_text(HWND window, const std::wstring& text) {
  return send_message(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())).has_value();
}

POINT control_centre(HWND control) {
  RECT screen{};
  GetWindowRect(control, &screen);
  // Integer division rounds down: left 10 and right 21 give 15.
  return {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
}

POINT control_point(HWND control, POINT offset) {
  RECT screen{};
  GetWindowRect(control, &screen);
  return {screen.left + offset.x, screen.top + offset.y};
}

}  // namespace driver
