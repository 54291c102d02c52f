#include "timing_commands.h"

#include <cstdint>

#include "json_line.h"
#include "user_input.h"
#include "window_facts.h"

namespace driver {
namespace {

constexpr DWORD kTimingTimeoutMs = 60000;

// Waits until the control has painted what it was last given: its pending paint now, then
// a round trip through the window's thread, so that nothing of the change is left queued.
void wait_for_paint(HWND control, HWND window) {
  RedrawWindow(control, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimingTimeoutMs, &ignored);
}

// After an input sent at `started`: waits until the control's text length is no longer
// `before` and the control has painted, then prints the time it took.
void report_when_changed_and_painted(const Session& session, HWND control, LRESULT before,
                                     std::int64_t started, bool front) {
  const std::int64_t deadline = started + std::int64_t{kTimingTimeoutMs} * 1000;
  LRESULT length = before;
  while (length == before && now_us() < deadline) {
    length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  }
  wait_for_paint(control, session.target.window());
  JsonLine()
      .add("us", now_us() - started)
      .add("length", static_cast<std::int64_t>(length))
      .add("foreground", front)
      .print();
}

// The output box should be empty before.
void time_click(Session& session, const std::vector<std::string>& words) {
  HWND button = control_of(session, words, 0);
  HWND output = control_of(session, words, 1);
  if (button == nullptr || output == nullptr || words.size() != 2) {
    return print_error("time_click: expected a button's id and an output box's id");
  }
  const bool front = bring_to_front(session.target.window());
  const std::int64_t clicked = now_us();
  click_at(control_centre(button));
  report_when_changed_and_painted(session, output, 0, clicked, front);
}

void time_key(Session& session, const std::vector<std::string>& words) {
  HWND control = words.size() == 2 ? control_of(session, words) : nullptr;
  if (control == nullptr) {
    return print_error("time_key: expected a control's id and a key's name");
  }
  const bool front = bring_to_front(session.target.window());
  const LRESULT before = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  const std::int64_t pressed = now_us();
  if (!press_named_key(words[1])) {
    return print_error("time_key: unknown key name");
  }
  report_when_changed_and_painted(session, control, before, pressed, front);
}

void paint(Session& session, const std::vector<std::string>& words) {
  HWND control = words.size() == 1 ? control_of(session, words) : nullptr;
  if (control == nullptr) {
    return print_error("paint: expected a control's id");
  }
  wait_for_paint(control, session.target.window());
  JsonLine().add("ok", true).print();
}

}  // namespace

bool run_timing_command(Session& session, const Command& command) {
  if (command.verb == "time_click") {
    time_click(session, command.words);
    return true;
  }
  if (command.verb == "time_key") {
    time_key(session, command.words);
    return true;
  }
  if (command.verb == "paint") {
    paint(session, command.words);
    return true;
  }
  return false;
}

}  // namespace driver
