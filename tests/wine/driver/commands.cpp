#include "commands.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "accessible_facts.h"
#include "dpi_change.h"
#include "message_box.h"
#include "timing_commands.h"
#include "user_input.h"
#include "window_facts.h"

namespace driver {
namespace {

using Words = std::vector<std::string>;

JsonLine ok() { return JsonLine().add("ok", true); }

// Two decimal numbers from words[first] on, as a point; nullopt unless exactly those.
std::optional<POINT> point_of(const Words& words, std::size_t first) {
  if (words.size() != first + 2) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> x = parse_number(words[first]);
  const std::optional<std::int64_t> y = parse_number(words[first + 1]);
  if (!x || !y) {
    return std::nullopt;
  }
  return POINT{static_cast<LONG>(*x), static_cast<LONG>(*y)};
}

void start(Session& session, const Words& words) {
  std::vector<std::wstring> decoded;
  for (const std::string& word : words) {
    decoded.push_back(decode_utf16_hex(word).value_or(L""));
  }
  if (decoded.empty() || decoded.front().empty()) {
    return print_error("start: the program's path is missing");
  }
  const std::wstring exe = decoded.front();
  decoded.erase(decoded.begin());
  const bool up = session.target.start(exe, decoded);
  DWORD window_thread = 0;
  if (up) {
    window_thread = GetWindowThreadProcessId(session.target.window(), nullptr);
  }
  JsonLine()
      .add("started", up)
      .add("pid", static_cast<std::int64_t>(session.target.process_id()))
      .add("main_thread", static_cast<std::int64_t>(session.target.main_thread_id()))
      .add("window_thread", static_cast<std::int64_t>(window_thread))
      .add("startup_us", session.target.startup_us())
      .print();
}

void window(Session& session, const Words& /*words*/) {
  describe_window(session.target.window()).print();
}

void focus(Session& session, const Words& /*words*/) {
  describe_focus(session.target.window(), session.target.main_thread_id()).print();
}

void control(Session& session, const Words& words) {
  HWND found = control_of(session, words);
  if (found == nullptr) {
    return print_error("control: no such control");
  }
  describe_control(found).print();
}

// The window itself for "window", else the control of that id.
HWND accessible_window(const Session& session, const Words& words) {
  if (words.size() == 1 && words[0] == "window") {
    return session.target.window();
  }
  return words.size() == 1 ? control_of(session, words) : nullptr;
}

void accessible(Session& session, const Words& words) {
  HWND found = accessible_window(session, words);
  if (found == nullptr) {
    return print_error("accessible: expected \"window\" or a control id");
  }
  describe_accessible(found).print();
}

void accessible_child(Session& session, const Words& words) {
  const std::optional<std::int64_t> place =
      words.size() == 1 ? parse_number(words[0]) : std::nullopt;
  if (!place) {
    return print_error("accessible_child: expected a place among the window's children");
  }
  describe_accessible_child(session.target.window(), static_cast<long>(*place)).print();
}

void accessible_action(Session& session, const Words& words) {
  HWND found = accessible_window(session, words);
  if (found == nullptr) {
    return print_error("accessible_action: expected \"window\" or a control id");
  }
  do_default_action(found).print();
}

void hold_accessible(Session& session, const Words& words) {
  HWND found = accessible_window(session, words);
  if (found == nullptr) {
    return print_error("hold_accessible: expected \"window\" or a control id");
  }
  HRESULT result = S_OK;
  session.held_accessible = client_object(found, result);
  JsonLine()
      .add("held", session.held_accessible != nullptr)
      .add("hr", static_cast<std::int64_t>(static_cast<std::uint32_t>(result)))
      .print();
}

void held_accessible(Session& session, const Words& /*words*/) {
  if (!session.held_accessible) {
    return print_error("held_accessible: no object is held");
  }
  describe_held_accessible(*session.held_accessible).print();
}

void release_accessible(Session& session, const Words& /*words*/) {
  session.held_accessible.reset();
  ok().print();
}

void text_width(Session& session, const Words& words) {
  HWND found = control_of(session, words);
  const std::optional<std::int64_t> width =
      found != nullptr ? driver::text_width(found) : std::nullopt;
  if (!width) {
    return print_error("text_width: expected an edit box with two characters or more");
  }
  JsonLine().add("width", *width).print();
}

void key(Session& session, const Words& words) {
  const bool front = bring_to_front(session.target.window());
  for (const std::string& name : words) {
    if (!press_named_key(name)) {
      return print_error("key: unknown key name");
    }
  }
  ok().add("foreground", front).print();
}

void click(Session& session, const Words& words) {
  HWND found = control_of(session, words);
  if (found == nullptr) {
    return print_error("click: no such control");
  }
  const bool front = bring_to_front(session.target.window());
  click_at(control_centre(found));
  ok().add("foreground", front).print();
}

void move(Session& session, const Words& words) {
  HWND found = control_of(session, words);
  const std::optional<POINT> offset = point_of(words, 1);
  if (found == nullptr || !offset) {
    return print_error("move: expected a control id and a point in it");
  }
  move_pointer(control_point(found, *offset));
  ok().print();
}

void click_screen(Session& /*session*/, const Words& words) {
  const std::optional<POINT> point = point_of(words, 0);
  if (!point) {
    return print_error("click_screen: expected a point on the screen");
  }
  click_at(*point);
  ok().print();
}

void set_text(Session& session, const Words& words) {
  HWND found = control_of(session, words);
  const std::optional<std::wstring> text =
      words.size() == 2 ? decode_utf16_hex(words[1]) : std::nullopt;
  if (found == nullptr || !text) {
    return print_error("set_text: expected a control id and a text");
  }
  ok().add("answered", set_window_text(found, *text)).print();
}

void text(Session& session, const Words& words) {
  HWND found = control_of(session, words);
  const std::optional<std::wstring> shown = found != nullptr ? window_text(found) : std::nullopt;
  if (!shown) {
    return print_error("text: no such control, or it did not answer");
  }
  JsonLine().add("text", *shown).print();
}

void quit(Session& session, const Words& words) {
  const std::optional<std::int64_t> code =
      words.size() == 1 ? parse_number(words[0]) : std::nullopt;
  if (!code) {
    return print_error("quit: expected an exit code");
  }
  const BOOL posted =
      PostThreadMessageW(session.target.main_thread_id(), WM_QUIT, static_cast<WPARAM>(*code), 0);
  ok().add("posted", posted != FALSE).print();
}

// WM_CLOSE, as another program or the taskbar asks a window to close; posted, since the
// window may be inside a modal loop.
void close(Session& session, const Words& /*words*/) {
  const BOOL posted = PostMessageW(session.target.window(), WM_CLOSE, 0, 0);
  ok().add("posted", posted != FALSE).print();
}

void wait_exit(Session& session, const Words& words) {
  const std::optional<std::int64_t> ms = words.size() == 1 ? parse_number(words[0]) : std::nullopt;
  const std::optional<DWORD> code =
      session.target.wait_for_exit(static_cast<DWORD>(ms.value_or(0)));
  JsonLine line;
  line.add("exited", code.has_value());
  if (code) {
    line.add("code", static_cast<std::int64_t>(*code));
  }
  line.print();
}

void kill(Session& session, const Words& /*words*/) {
  session.target.terminate();
  ok().print();
}

void message_box(Session& session, const Words& /*words*/) {
  HWND box = find_message_box(session.target.process_id());
  if (box == nullptr) {
    return JsonLine().add("found", false).print();
  }
  describe_message_box(box, session.target.window()).print();
}

// Moves the message box to a place on the screen, clear of the main window's buttons.
void move_message_box(Session& session, const Words& words) {
  HWND box = find_message_box(session.target.process_id());
  const std::optional<POINT> place = point_of(words, 0);
  if (box == nullptr || !place) {
    return print_error("move_message_box: expected a message box and a place");
  }
  const BOOL moved = SetWindowPos(box, nullptr, place->x, place->y, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ok().add("moved", moved != FALSE).print();
}

void other_window(Session& session, const Words& /*words*/) {
  session.other_window = std::make_unique<OtherWindow>();
  ok().add("foreground", session.other_window->activate()).print();
}

void point_at_other_window(Session& session, const Words& /*words*/) {
  if (!session.other_window) {
    return print_error("point_at_other_window: no other window is up");
  }
  session.other_window->point_at();
  ok().print();
}

void back_to_window(Session& session, const Words& /*words*/) {
  if (!session.other_window) {
    return print_error("back_to_window: no other window is up");
  }
  const bool taken = session.other_window->give_back_to(session.target.window());
  session.other_window.reset();
  ok().add("foreground", taken).print();
}

void dpi_changed(Session& session, const Words& words) {
  const std::optional<std::int64_t> dpi = words.size() == 3 ? parse_number(words[0]) : std::nullopt;
  const std::optional<POINT> place = point_of(words, 1);
  if (!dpi || !place || *dpi <= 0 || *dpi > 0xFFFF) {
    return print_error("dpi_changed: DPI LEFT TOP expected");
  }
  RECT window{};
  GetWindowRect(session.target.window(), &window);
  const RECT suggested{place->x, place->y, place->x + window.right - window.left,
                       place->y + window.bottom - window.top};
  ok().add("sent", send_dpi_changed(session.target.process(), session.target.window(),
                                    static_cast<int>(*dpi), suggested))
      .print();
}

// The commands, one a line: a verb and its words. Controls are named by their hexadecimal
// id, texts in UTF-16 hex (command_line.h), points and codes in decimal.
//   start EXE [NAME=VALUE...]   start the program with these variables; wait for its window
//   window | focus | control ID   what Win32 shows of the window, the focus, a control
//   text_width ID               the width of an edit box's text, which follows its font
//   accessible window|ID | accessible_child N | accessible_action window|ID   MSAA: the
//                               client object, the window's Nth child, the default action
//   hold_accessible window|ID | held_accessible | release_accessible   a client object held
//                               from one command to the next, what calls on it answer
//   key NAME...                 foreground the window, then press the keys (user_input.h)
//   click ID | click_screen X Y | move ID X Y   the pointer, by SendInput
//   set_text ID TEXT | text ID  WM_SETTEXT and WM_GETTEXT
//   time_click | time_key | paint   the benchmark's timings (timing_commands.h)
//   quit CODE | close | wait_exit MS | kill   WM_QUIT to the main thread; WM_CLOSE to the
//                               window; the exit code; the end
//   message_box | move_message_box X Y   the program's message box
//   other_window | point_at_other_window | back_to_window   another program's window
//   dpi_changed DPI LEFT TOP    WM_DPICHANGED, as on a move to a monitor of that DPI
//   stop                        end the driver
struct Verb {
  std::string_view name;
  void (*run)(Session&, const Words&);
};

constexpr std::array kVerbs = {
    Verb{"start", start},
    Verb{"window", window},
    Verb{"control", control},
    Verb{"focus", focus},
    Verb{"accessible", accessible},
    Verb{"accessible_child", accessible_child},
    Verb{"accessible_action", accessible_action},
    Verb{"hold_accessible", hold_accessible},
    Verb{"held_accessible", held_accessible},
    Verb{"release_accessible", release_accessible},
    Verb{"text_width", text_width},
    Verb{"key", key},
    Verb{"click", click},
    Verb{"move", move},
    Verb{"click_screen", click_screen},
    Verb{"set_text", set_text},
    Verb{"text", text},
    Verb{"quit", quit},
    Verb{"close", close},
    Verb{"wait_exit", wait_exit},
    Verb{"kill", kill},
    Verb{"message_box", message_box},
    Verb{"move_message_box", move_message_box},
    Verb{"other_window", other_window},
    Verb{"point_at_other_window", point_at_other_window},
    Verb{"back_to_window", back_to_window},
    Verb{"dpi_changed", dpi_changed},
};

}  // namespace

HWND control_of(const Session& session, const std::vector<std::string>& words, std::size_t index) {
  if (words.size() <= index) {
    return nullptr;
  }
  const std::optional<std::int64_t> id = parse_number(words[index], 16);
  return id ? session.target.control(static_cast<int>(*id)) : nullptr;
}

bool run_command(Session& session, const Command& command) {
  if (command.verb == "stop") {
    ok().print();
    return false;
  }
  for (const Verb& verb : kVerbs) {
    if (verb.name == command.verb) {
      verb.run(session, command.words);
      return true;
    }
  }
  if (run_timing_command(session, command)) {
    return true;
  }
  print_error("unknown command");
  return true;
}

}  // namespace driver
