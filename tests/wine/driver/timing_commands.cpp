#include "timing_commands.h"

#include <cstdint>

#include "json_line.h"
#include "user_input.h"

namespace driver {
namespace {

constexpr DWORD kTimingTimeoutMs = 60000;

void time_key(Session& session, const std::vector<std::string>& words) {
  const std::optional<std::int64_t> id =
      words.size() == 2 ? parse_number(words[0], 16) : std::nullopt;
  HWND control = id ? session.target.control(static_cast<int>(*id)) : nullptr;
  if (control == nullptr) {
    return print_error("time_key: expected a control's id and a key's name");
  }
  const bool front = bring_to_front(session.target.window());
  const LRESULT before = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  const std::int64_t pressed = now_us();
  const std::int64_t deadline = pressed + std::int64_t{kTimingTimeoutMs} * 1000;
  if (!press_named_key(words[1])) {
    return print_error("time_key: unknown key name");
  }
  LRESULT length = before;
  while (length == before && now_us() < deadline) {
    length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  }
  wait_for_paint(control, session.target.window());
  JsonLine()
      .add("us", now_us() - pressed)
      .add("length", static_cast<std::int64_t>(length))
      .add("foreground", front)
      .print();
}

void paint(Session& session, const std::vector<std::string>& words) {
  const std::optional<std::int64_t> id =
      words.size() == 1 ? parse_number(words[0], 16) : std::nullopt;
  HWND control = id ? session.target.control(static_cast<int>(*id)) : nullptr;
  if (control == nullptr) {
    return print_error("paint: expected a control's id");
  }
  wait_for_paint(control, session.target.window());
  JsonLine().add("ok", true).print();
}

}  // namespace

void wait_for_paint(HWND control, HWND window) {
  RedrawWindow(control, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimingTimeoutMs, &ignored);
}

bool run_timing_command(Session& session, const Command& command) {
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
