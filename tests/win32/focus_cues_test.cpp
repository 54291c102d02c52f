// Once the keyboard has moved the focus, the window asks for its focus cues to be shown:
// WM_CHANGEUISTATE (UIS_CLEAR, UISF_HIDEFOCUS). Windows then draws the focused control's cue
// in a window that opened after mouse input. Wine keeps no such state (WM_QUERYUISTATE
// always answers 0), so the request itself is what is watched, by a hook on the messages
// sent to the window. Which keys show the cues is the runtime's decision, tested with the
// core; here a real Tab goes through the system's input queue, the layer's message loop
// and the runtime.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <vector>

#include "core/app/main_form.h"
#include "core/runtime/runtime.h"
#include "hyperlink/recording_shell.h"
#include "ignored_events.h"
#include "platform/win32/main_window.h"
#include "platform/win32/win32_platform_layer.h"

namespace shiftpad {
namespace {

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
    ASSERT_TRUE(MainWindow::register_classes(GetModuleHandleW(nullptr)));
    ui_state_requests.clear();
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, watch_sent_messages, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override { UnhookWindowsHookEx(hook_); }

  testing::RecordingShell shell_;
  HHOOK hook_ = nullptr;
};

TEST_F(FocusCues, TheWindowAsksForThemWhenTold) {
  testing::IgnoredEvents events;
  MainWindow window(GetModuleHandleW(nullptr), shell_);
  ASSERT_TRUE(window.create(main_form(), {{0, 0}, main_form().outer_size}, events));
  ui_state_requests.clear();
  window.show_focus_cues();
  EXPECT_EQ(ui_state_requests, std::vector<WPARAM>{kShowFocusCues});
}

// The loop ends on a thread timer, which comes only once the queue holds no input.
void CALLBACK quit_the_loop(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
  PostQuitMessage(0);
}

TEST_F(FocusCues, ATabFromTheKeyboardShowsThem) {
  Win32PlatformLayer platform(GetModuleHandleW(nullptr), shell_);
  Runtime runtime(platform, main_form());
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  ASSERT_EQ(platform.focused_control(), units::编辑框1);
  ui_state_requests.clear();  // the start's own, by the last input

  std::array<INPUT, 2> tab{};
  for (INPUT& input : tab) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_TAB;
  }
  tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(static_cast<UINT>(tab.size()), tab.data(), sizeof(INPUT)), tab.size());
  const UINT_PTR timer = SetTimer(nullptr, 0, 500, quit_the_loop);
  platform.run_message_loop();
  KillTimer(nullptr, timer);

  EXPECT_EQ(platform.focused_control(), units::编辑框2) << "the Tab never reached the window";
  EXPECT_EQ(ui_state_requests, std::vector<WPARAM>{kShowFocusCues});
  EXPECT_EQ(runtime.exit_step(), 0);
}

}  // namespace
}  // namespace shiftpad
