#pragma once

#include <windows.h>

namespace driver {

// A window of another program that can take the activation away from the program under
// test and give it back. Its cursor is the system's pointing hand, so that the test can
// see what the hand looks like on the X screen.
class OtherWindow {
 public:
  OtherWindow();
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  OtherWindow(OtherWindow&&) = delete;
  OtherWindow& operator=(OtherWindow&&) = delete;
  ~OtherWindow();

  // Shows the window and makes it the foreground window. Returns whether it became so.
  bool activate();
  // Moves the pointer into the window and lets it set its cursor.
  void point_at();
  // Hands the foreground back to `window` and hides this one. Returns whether it took it.
  bool give_back_to(HWND window);

 private:
  HWND window_ = nullptr;
};

// Handles this thread's messages for `milliseconds`, so that the other window answers
// while the system moves the activation.
void pump_messages(DWORD milliseconds);

}  // namespace driver
