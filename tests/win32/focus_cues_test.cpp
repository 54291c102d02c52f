// The real main window asks for its focus cues to be shown once the keyboard has moved the
// focus: a Tab it takes sends it WM_CHANGEUISTATE (UIS_CLEAR, UISF_HIDEFOCUS). Windows then
// draws the focused control's cue in a window that opened after mouse input. Wine keeps no
// such state (WM_QUERYUISTATE always answers 0), so the request itself is what is watched,
// by a hook on the messages sent to the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/app/main_form.h"
#include "hyperlink/recording_shell.h"
#include "platform/win32/main_window.h"

namespace shiftpad {
namespace {

// The runtime's part, reduced to whether the window takes the key.
class KeyTaker final : public NativeEvents {
 public:
  bool takes = true;
  bool on_key_press(KeyPress /*key*/) override { return takes; }
  void on_button_clicked(UnitId /*button*/) override {}
  void on_close_requested() override {}
  void on_window_activated() override {}
  void on_window_deactivated(std::optional<UnitId> /*focused*/) override {}
  void on_text_edited(UnitId /*edit_box*/) override {}
  void on_window_destroyed() override {}
};

// The WM_CHANGEUISTATE requests sent on this thread, by their wParam.
std::vector<WPARAM> ui_state_requests;
LRESULT CALLBACK watch_sent_messages(int code, WPARAM wparam, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the hook's lParam is the sent message
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && sent->message == WM_CHANGEUISTATE) {
    ui_state_requests.push_back(sent->wParam);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

constexpr WPARAM kShowFocusCues = MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS);

class FocusCues : public ::testing::Test {
 protected:
  void SetUp() override {
    MainWindow::register_classes(GetModuleHandleW(nullptr));  // false once registered
    window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), shell_);
    ASSERT_TRUE(window_->create(main_form(), {{0, 0}, main_form().outer_size}, events_));
    ui_state_requests.clear();
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, watch_sent_messages, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook_);
    window_.reset();
  }

  // A key press as the message loop hands it to the window, in the input box.
  bool press(WPARAM virtual_key) {
    HWND input_box =
        GetDlgItem(window_->handle(), static_cast<int>(static_cast<UINT_PTR>(units::编辑框1)));
    const MSG message{input_box, WM_KEYDOWN, virtual_key, 1, 0, {}};
    return window_->take_key(message);
  }

  testing::RecordingShell shell_;
  KeyTaker events_;
  std::unique_ptr<MainWindow> window_;
  HHOOK hook_ = nullptr;
};

TEST_F(FocusCues, ATabTheWindowTakesShowsThem) {
  ASSERT_TRUE(press(VK_TAB));
  EXPECT_EQ(ui_state_requests, std::vector<WPARAM>{kShowFocusCues});
}

// A real Tab through the system's input queue, handed to the window as the program's
// message loop does.
TEST_F(FocusCues, ATabFromTheKeyboardShowsThem) {
  window_->show();
  window_->focus(units::编辑框1);
  ui_state_requests.clear();  // the start's own, by the last input
  std::array<INPUT, 2> tab{};
  for (INPUT& input : tab) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_TAB;
  }
  tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(static_cast<UINT>(tab.size()), tab.data(), sizeof(INPUT)), tab.size());
  const ULONGLONG end = GetTickCount64() + 3000;
  bool tab_taken = false;
  while (!tab_taken && GetTickCount64() < end) {
    MSG message{};
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
      Sleep(10);
      continue;
    }
    tab_taken = message.message == WM_KEYDOWN && window_->take_key(message);
    if (!tab_taken) {
      DispatchMessageW(&message);
    }
  }
  ASSERT_TRUE(tab_taken) << "the Tab never reached the window";
  EXPECT_EQ(ui_state_requests, std::vector<WPARAM>{kShowFocusCues});
}

TEST_F(FocusCues, NoOtherKeyAndNoTabLeftToTheControlChangesThem) {
  ASSERT_TRUE(press(VK_ESCAPE));
  ASSERT_TRUE(press(VK_RETURN));
  events_.takes = false;
  ASSERT_FALSE(press(VK_TAB));
  EXPECT_EQ(ui_state_requests, std::vector<WPARAM>{});
}

}  // namespace
}  // namespace shiftpad
