/*
 * Drives the program's one window. For its lifetime the runtime installs itself as the process's
 * current runtime, fatal error reporter and window operations. It loads the window from the form
 * through the platform layer and turns native events into calls to the handlers named in the
 * form's bindings. Calls are expected in the order start_runtime, load_window, run_message_loop,
 * exit_step. Two flags gate delivery: delivery_on_ is off until start_runtime and while the window
 * is being created, and delivery_ended_ stays set once the exit step or a fatal error begins.
 * Texts reach the platform as UTF-16 and the program as code page 936 bytes.
 */
#include "core/runtime/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/codec/cp936_codec.h"
#include "core/rules/device_pixels.h"
#include "core/rules/key_rules.h"
#include "core/runtime/current_runtime.h"

namespace shiftpad {
namespace {

// The runtime's own messages are ASCII, so widening each byte is exact.
std::u16string widen_ascii(std::string_view message) { return {message.begin(), message.end()}; }

// The first binding for this event, or nullptr when the unit has no handler for it.
const EventBinding* find_binding(std::span<const EventBinding> bindings, EventKind event) {
  const auto found = std::ranges::find(bindings, event, &EventBinding::event);
  return found == bindings.end() ? nullptr : &*found;
}

}  // namespace

Runtime::Runtime(PlatformLayer& platform, const WindowForm& form)
    : platform_(platform), form_(form), focus_memory_(form.controls) {
  // The check comes before set_current_runtime so that it sees another runtime, not this one.
  if (runtime_is_running()) {
    fatal_error("A second runtime cannot start while one is running.");
  }
  set_current_runtime(this);
  install_window_operations(this);
  set_fatal_error_reporter(this);
}

Runtime::~Runtime() {
  // The globals are cleared in the reverse of the order they were installed.
  set_fatal_error_reporter(nullptr);
  install_window_operations(nullptr);
  set_current_runtime(nullptr);
}

void Runtime::start_runtime() {
  // An empty control list is taken as an unreadable form.
  if (form_.controls.empty()) {
    fatal_error("The program's form cannot be read.");
  }
  // Every binding in the form already names its routine, so nothing is left to resolve.
  ui_thread_ = current_thread();
  // The thread recorded above is the one raise_event later insists on.
  form_read_ = true;
  delivery_on_ = true;
}

void Runtime::register_exit_hook(Handler hook) { exit_hook_ = hook; }

void Runtime::load_window(UnitId window) {
  if (!form_read_ || window != form_.id) {
    fatal_error("The window to load is not in the program's form.");
  }
  // Delivery is off during creation, so events the platform reports while building the window are
  // dropped rather than reaching handlers before Created.
  delivery_on_ = false;
  const PrimaryScreen screen = platform_.primary_screen();
  const Rect outer = window_device_rect(form_, screen.device_size, screen.scale);
  if (!platform_.create_window(form_, outer, *this)) {
    fatal_error("The window could not be created.");
  }
  window_exists_ = true;
  delivery_on_ = true;
  raise_event(form_.id, std::nullopt, EventKind::Created);
  // The Created handler may close the window, which clears window_exists_; then the window is
  // neither shown nor activated.
  if (window_exists_) {
    platform_.show_window();
    // Called directly so the first control of the focus order gets the focus when the window
    // opens.
    on_window_activated();
  }
}

void Runtime::run_message_loop() {
  // Without a window, as after a close inside Created, the loop is skipped and quit_code_ keeps
  // what it held.
  if (window_exists_) {
    quit_code_ = platform_.run_message_loop();
  }
}

bool Runtime::raise_event(UnitId window, std::optional<UnitId> control, EventKind event) {
  // Events before start_runtime, during creation, or after the exit step or a fatal error are
  // dropped and reported as unhandled.
  if (!delivery_on_ || delivery_ended_) {
    return false;
  }
  if (window != form_.id || !window_exists_) {
    fatal_error("An event came from a window that is not loaded.");
  }
  if (current_thread() != ui_thread_) {
    fatal_error("An event was raised outside the UI thread.");
  }
  std::span<const EventBinding> bindings = form_.bindings;
  // A control's event is looked up only in that control's bindings; the window's bindings serve
  // events that carry no control.
  if (control) {
    const ControlForm* unit = find_control(*control);
    if (unit == nullptr) {
      fatal_error("An event came from a control that does not exist.");
    }
    bindings = unit->bindings;
  }
  const EventBinding* binding = find_binding(bindings, event);
  if (binding == nullptr) {
    return false;
  }
  binding->handler();
  return true;
}

int Runtime::exit_step() {
  // Set first so that nothing the hook or release_window triggers reaches a handler.
  delivery_ended_ = true;
  if (exit_hook_ != nullptr) {
    // The hook is cleared before it is called, so it runs at most once.
    std::exchange(exit_hook_, nullptr)();
  }
  window_exists_ = false;
  platform_.release_window();
  return quit_code_;
}

void Runtime::report_fatal_error(std::string_view message) {
  if (failing_) {
    // A second failure while the first is being reported: end without a second message.
    std::_Exit(-1);
  }
  failing_ = true;
  // Stops event delivery so that no handlers run behind the message box.
  delivery_ended_ = true;
  platform_.show_fatal_message(widen_ascii(message));
  // On a fatal exit the exit hook does not run.
  exit_hook_ = nullptr;
  // The process ends here, so the runtime's resources go with it.
  platform_.end_process_now(-1);
  std::_Exit(-1);  // a platform layer that returned from end_process_now
}

ByteText Runtime::read_control_text(UnitId window, UnitId control) {
  require_loaded_control(window, control);
  return ending_bad_alloc_in_out_of_memory([&] {
    const std::string bytes = encode_cp936(platform_.control_text(control));
    // An empty text becomes a default ByteText rather than a copy of zero bytes.
    return bytes.empty() ? ByteText() : ByteText::copy_of(bytes);
  });
}

void Runtime::write_control_text(UnitId window, UnitId control, const ByteText& text) {
  require_loaded_control(window, control);
  ending_bad_alloc_in_out_of_memory(
      [&] { platform_.set_control_text(control, decode_cp936(text.bytes())); });
  // The platform's write reports no edit, so ContentChanged is raised here, once per write, even
  // when the text did not change.
  raise_event(window, control, EventKind::ContentChanged);
}

void Runtime::focus_control(UnitId window, UnitId control) {
  require_loaded_control(window, control);
  platform_.focus_control(control);
}

bool Runtime::on_key_press(KeyPress key) {
  const KeyAction action = decide_key_action(key, form_.settings.keys);
  switch (action) {
    case KeyAction::FocusNext:
      move_focus_by_keyboard(FocusStep::Next);
      break;
    case KeyAction::FocusPrevious:
      move_focus_by_keyboard(FocusStep::Previous);
      break;
    case KeyAction::RequestClose:
      // A close key takes the same path as the close box.
      on_close_requested();
      break;
    case KeyAction::PassToControl:
    case KeyAction::Swallow:
      break;
  }
  // PassToControl and Swallow need no work here; whether the window keeps the key is decided from
  // the action alone.
  return window_takes_key(action);
}

void Runtime::on_button_clicked(UnitId button) {
  raise_event(form_.id, button, EventKind::Clicked);
}

void Runtime::on_close_requested() {
  // Ignored once the window is closed or while a fatal error is being reported, so a window is
  // never destroyed twice.
  if (!window_exists_ || failing_) {
    return;
  }
  // A close is never refused: the close-request event is raised, and the window goes
  // whatever its handler would say.
  raise_event(form_.id, std::nullopt, EventKind::CloseRequest);
  // Whatever the CloseRequest handler did, the window goes.
  close_window();
}

void Runtime::on_window_activated() {
  if (window_exists_) {
    move_focus(focus_memory_.take_focus_target());
  }
}

void Runtime::on_window_deactivated(std::optional<UnitId> focused) {
  // This only remembers the focus; it is restored on the next activation.
  focus_memory_.remember(focused);
}

void Runtime::on_text_edited(UnitId edit_box) {
  raise_event(form_.id, edit_box, EventKind::ContentChanged);
}

void Runtime::on_window_destroyed() {
  // The native window is already gone, so only the quit is posted. The guard keeps a repeated
  // report from posting again.
  if (window_exists_) {
    window_exists_ = false;
    platform_.post_quit(0);
  }
}

const ControlForm* Runtime::find_control(UnitId control) const {
  const auto found = std::ranges::find(form_.controls, control, &ControlForm::id);
  return found == form_.controls.end() ? nullptr : &*found;
}

void Runtime::require_loaded_control(UnitId window, UnitId control) const {
  if (window != form_.id || !window_exists_) {
    // Both checks end the program rather than letting a call reach an unloaded window or an
    // unknown control.
    fatal_error("The window is not loaded.");
  }
  if (find_control(control) == nullptr) {
    fatal_error("The control does not exist in the window.");
  }
}

void Runtime::move_focus(std::optional<UnitId> control) {
  // nullopt leaves the focus untouched.
  if (control) {
    platform_.focus_control(*control);
  }
}

void Runtime::move_focus_by_keyboard(FocusStep step) {
  const std::optional<UnitId> target =
      step_focus(form_.controls, platform_.focused_control(), step);
  move_focus(target);
  // As in the system's dialogs, an edit box reached by the keyboard has its whole text
  // selected, so that typing replaces it and a copy takes all of it.
  if (target && find_control(*target)->kind == UnitKind::EditBox) {
    platform_.select_all_text(*target);
  }
  // Focus cues are shown even when no control has a tab stop and the focus stayed where it was.
  platform_.show_focus_cues();
}

void Runtime::close_window() {
  // Cleared before destroy_window, so an on_window_destroyed report during destruction finds no
  // window and posts no second quit.
  window_exists_ = false;
  platform_.destroy_window();
  platform_.post_quit(0);
}

}  // namespace shiftpad
