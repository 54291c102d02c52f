// Run under Wine by bench/wine/wine_benchmark.py, beside shiftpad.exe driven from outside.
// It gives the script the click's inputs, the runtime's own part of the click, and a bare
// EDIT control given the same ciphertext, each in a fresh process, so that the first
// figure of every run is a cold one. Times are microseconds on the performance counter,
// printed on one line, the first run's first.
//
//   shiftpad_wine_click_benchmark input KIND BYTES      the input as UTF-16 hex (driver)
//   shiftpad_wine_click_benchmark core KIND BYTES RUNS  runtime + cipher + codec, per click
//   shiftpad_wine_click_benchmark bare KIND BYTES RUNS  the ciphertext set into a bare
//                                                       EDIT, until painted
//   shiftpad_wine_click_benchmark bare_key KIND RUNS    "a" then Backspace typed at the end
//                                                       of a bare EDIT holding 1 MiB
// KIND is random or prose.
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/click_inputs.h"
#include "bench/core_click.h"

namespace shiftpad {
namespace {

constexpr ULONGLONG kTimeoutMs = 60000;

std::int64_t now_us() {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER count{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return count.QuadPart * 1000000 / frequency.QuadPart;
}

const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

void print_times(const std::vector<std::int64_t>& times) {
  for (const std::int64_t time : times) {
    std::printf("%lld ", static_cast<long long>(time));
  }
  std::printf("\n");
}

void pump_messages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A top-level window the program's size, centred, holding one EDIT in the output box's
// place, font and styles: what the program's output box would cost without the program.
class BareEdit {
 public:
  // Only a box being typed into has the focus: the output box loses it to the button.
  explicit BareEdit(bool focused) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = L"ShiftpadBareEdit";
    RegisterClassW(&window_class);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 274) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 176) / 2;
    window_ = CreateWindowExW(0, window_class.lpszClassName, L"bare EDIT",
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, left, top,
                              274, 176, nullptr, nullptr, window_class.hInstance, nullptr);
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 24, 88,
                            216, 24, window_, nullptr, window_class.hInstance, nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
    ShowWindow(window_, SW_SHOWNORMAL);
    wait_until_foreground();
    if (focused) {
      SetFocus(edit_);
    }
    pump_messages();
    UpdateWindow(window_);
  }
  BareEdit(const BareEdit&) = delete;
  BareEdit& operator=(const BareEdit&) = delete;
  BareEdit(BareEdit&&) = delete;
  BareEdit& operator=(BareEdit&&) = delete;
  ~BareEdit() { DestroyWindow(window_); }

  // Microseconds for WM_SETTEXT until the box has painted the text.
  std::int64_t time_set_text(const std::u16string& text) const {
    const std::int64_t started = now_us();
    SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide(text)));
    RedrawWindow(edit_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return now_us() - started;
  }

  // Microseconds from a key's SendInput until the box's text has changed and painted.
  std::int64_t time_key(WORD virtual_key) const {
    const LRESULT before = length();
    const std::int64_t started = now_us();
    press(virtual_key);
    const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
    while (length() == before && GetTickCount64() < deadline) {
      pump_messages();
    }
    pump_messages();
    RedrawWindow(edit_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return now_us() - started;
  }

  // The caret to the end, as a user goes there before typing; not timed.
  void go_to_end() const {
    press(VK_END);
    const ULONGLONG until = GetTickCount64() + 200;
    while (GetTickCount64() < until) {
      pump_messages();
    }
    RedrawWindow(edit_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

 private:
  LRESULT length() const { return SendMessageW(edit_, WM_GETTEXTLENGTH, 0, 0); }

  static void press(WORD virtual_key) {
    std::array<INPUT, 2> keys{};
    for (INPUT& key : keys) {
      key.type = INPUT_KEYBOARD;
      key.ki.wVk = virtual_key;
      key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  }

  // Keys reach the box only once the window manager has activated its window.
  void wait_until_foreground() const {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (GetForegroundWindow() != window_ && GetTickCount64() < deadline) {
      SetForegroundWindow(window_);
      pump_messages();
      Sleep(5);
    }
    const ULONGLONG settled = GetTickCount64() + 300;  // the frame's first paints
    while (GetTickCount64() < settled) {
      pump_messages();
      Sleep(5);
    }
  }

  HWND window_ = nullptr;
  HWND edit_ = nullptr;
};

int print_input(const std::u16string& input) {
  std::string hex;
  hex.reserve(input.size() * 4 + 1);
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (const char16_t unit : input) {
    for (int shift = 12; shift >= 0; shift -= 4) {
      hex += kDigits[(unit >> shift) & 0xF];
    }
  }
  std::printf("%s\n", hex.c_str());
  return 0;
}

int time_core(const std::u16string& input, int runs) {
  CoreClick core(input);
  std::vector<std::int64_t> times;
  times.reserve(static_cast<std::size_t>(runs) + 1);
  for (int run = 0; run <= runs; ++run) {
    const std::int64_t started = now_us();
    core.click();
    times.push_back(now_us() - started);
  }
  print_times(times);
  return 0;
}

int time_bare(const std::u16string& input, int runs) {
  const std::u16string cipher = ciphertext_of(input);
  const BareEdit bare(false);
  std::vector<std::int64_t> times{bare.time_set_text(cipher)};
  for (int run = 0; run < runs; ++run) {
    bare.time_set_text(u"");
    times.push_back(bare.time_set_text(cipher));
  }
  print_times(times);
  return 0;
}

// Typing and erasing by turns keeps the text's length.
int time_bare_key(const std::u16string& input, int runs) {
  const BareEdit bare(true);
  bare.time_set_text(input);
  bare.go_to_end();
  std::vector<std::int64_t> times;
  times.reserve(static_cast<std::size_t>(runs));
  for (int run = 0; run < runs; ++run) {
    times.push_back(bare.time_key(run % 2 == 0 ? 'A' : VK_BACK));
  }
  print_times(times);
  return 0;
}

int usage() {
  std::fprintf(stderr, "usage: input|core|bare KIND BYTES [RUNS] | bare_key KIND RUNS\n");
  return 2;
}

}  // namespace
}  // namespace shiftpad

int main(int argc, char* argv[]) {
  using namespace shiftpad;
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 3 && words[0] == "input") {
    return print_input(input_of(words[1], std::stoul(words[2])));
  }
  if (words.size() == 3 && words[0] == "bare_key") {
    return time_bare_key(input_of(words[1], std::size_t{1} << 20), std::stoi(words[2]));
  }
  if (words.size() != 4) {
    return usage();
  }
  const std::u16string input = input_of(words[1], std::stoul(words[2]));
  const int runs = std::stoi(words[3]);
  if (words[0] == "core") {
    return time_core(input, runs);
  }
  if (words[0] == "bare") {
    return time_bare(input, runs);
  }
  return usage();
}
