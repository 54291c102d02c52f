/*
 * Finds a process's message box as its #32770 dialog and reports it as a JsonLine. The report
 * holds the title, the text of the longest Static child (taken as the message), whether the given
 * owner owns the box, and the OK button's centre.
 */
#include "message_box.h"

#include <array>
#include <string>

#include "window_facts.h"

namespace driver {
namespace {

// The message is the box's longest static text; the icon is a static control too.
BOOL CALLBACK keep_longest_static(HWND child, LPARAM text_address) {
  auto& longest = *reinterpret_cast<std::wstring*>(text_address);
  std::array<wchar_t, 16> class_name{};
  GetClassNameW(child, class_name.data(), static_cast<int>(class_name.size()));
  if (std::wstring_view(class_name.data()) == L"Static") {
    const std::wstring text = window_text(child).value_or(L"");
    if (text.size() > longest.size()) {
      longest = text;
    }
  }
  return TRUE;
}

}  // namespace

HWND find_message_box(DWORD process_id) {
  return find_top_level_window(process_id, L"#32770", true);
}

JsonLine describe_message_box(HWND box, HWND owner) {
  std::wstring text;
  // The callback always returns TRUE, so every child, nested ones included, is compared.
  EnumChildWindows(box, keep_longest_static, reinterpret_cast<LPARAM>(&text));
  HWND ok = GetDlgItem(box, IDOK);
  // Without an OK button, the centre is reported as -1, -1.
  const POINT ok_centre = ok != nullptr ? control_centre(ok) : POINT{-1, -1};
  return JsonLine()
      .add("found", true)
      .add("title", window_text(box).value_or(L""))
      .add("text", text)
      .add("owned_by_window", GetWindow(box, GW_OWNER) == owner)
      .add("ok_centre", {ok_centre.x, ok_centre.y});
}

}  // namespace driver
