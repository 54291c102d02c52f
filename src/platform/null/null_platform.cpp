/*
 * An in-memory PlatformLayer for tests. Each scripting method queues a lambda, which
 * run_message_loop pops and runs in order. Those lambdas reach the NativeEvents given to
 * create_window, so events must not be run before a window is created or after release_window.
 * calls_ records the platform calls by name so a test can check their order.
 */
#include "platform/null/null_platform.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

namespace shiftpad {

void NullPlatform::post(std::function<void()> message) { queue_.push_back(std::move(message)); }

void NullPlatform::click(UnitId button) {
  post([this, button] { events_->on_button_clicked(button); });
}

void NullPlatform::press(KeyPress key) {
  post([this, key] { events_->on_key_press(key); });
}

void NullPlatform::request_close() {
  post([this] { events_->on_close_requested(); });
}

void NullPlatform::type_into(UnitId edit_box, std::u16string text) {
  post([this, edit_box, text = std::move(text)] {
    // The text is stored before on_text_edited runs, so a handler that reads the box sees the
    // edit.
    texts_[edit_box] = text;
    events_->on_text_edited(edit_box);
  });
}

void NullPlatform::activate() {
  post([this] { events_->on_window_activated(); });
}

void NullPlatform::deactivate() {
  post([this] {
    // The handler is given the focus held before deactivation, and the focus is cleared
    // afterwards, so focused_control then reports none.
    events_->on_window_deactivated(focus_);
    focus_.reset();
  });
}

std::u16string NullPlatform::text_of(UnitId control) const {
  const auto found = texts_.find(control);
  return found == texts_.end() ? std::u16string() : found->second;
}

bool NullPlatform::create_window(const WindowForm& form, Rect device_outer, NativeEvents& events) {
  calls_.emplace_back("create_window");
  if (refuse_window) {
    // Refusal returns before events_ is set, so no scripted event can reach the runtime of a
    // window that was not made.
    return false;
  }
  events_ = &events;
  outer_ = device_outer;
  for (const ControlForm& control : form.controls) {
    texts_[control.id] = std::u16string(control.text);
  }
  created_ = true;
  // The hook runs after events_ and created_ are set, so it can send events while create_window
  // has not yet returned.
  if (while_creating) {
    while_creating();
  }
  return true;
}

void NullPlatform::show_window() {
  calls_.emplace_back("show_window");
  visible_ = true;
}

void NullPlatform::destroy_window() {
  calls_.emplace_back("destroy_window");
  created_ = false;
  visible_ = false;
  focus_.reset();
}

void NullPlatform::release_window() {
  calls_.emplace_back("release_window");
  // From here on a scripted event has no runtime to reach.
  events_ = nullptr;
  created_ = false;
  visible_ = false;
}

std::u16string NullPlatform::control_text(UnitId control) {
#if defined(__cpp_exceptions)  // a build without exceptions (wasm32) has no toolkit that throws
  // Only builds with exceptions can throw here; without them the flag has no effect.
  if (text_throws_bad_alloc) {
    throw std::bad_alloc();
  }
#endif
  return text_of(control);
}

void NullPlatform::set_control_text(UnitId control, std::u16string_view text) {
#if defined(__cpp_exceptions)  // a build without exceptions (wasm32) has no toolkit that throws
  if (text_throws_bad_alloc) {
    throw std::bad_alloc();
  }
#endif
  texts_[control] = std::u16string(text);
}

void NullPlatform::focus_control(UnitId control) { focus_ = control; }

void NullPlatform::select_all_text(UnitId edit_box) { selected_all_.push_back(edit_box); }

int NullPlatform::run_message_loop() {
  calls_.emplace_back("run_message_loop");
  // quit_code_ becomes set only when the message queued by post_quit runs, so a code of 0 still
  // ends the loop, and messages queued before the quit run first. For example, a click followed by
  // post_quit(0) runs the click and then returns 0; an empty queue with no quit returns
  // kScriptRanOut.
  while (!quit_code_) {
    if (queue_.empty()) {
      return kScriptRanOut;
    }
    // The message is moved out and popped before it runs, so anything it posts is appended without
    // disturbing it.
    auto message = std::move(queue_.front());
    queue_.pop_front();
    message();
  }
  return *quit_code_;
}

void NullPlatform::post_quit(int code) {
  calls_.push_back("post_quit " + std::to_string(code));
  // The quit message waits behind whatever is queued before it, as a real one would.
  post([this, code] { quit_code_ = code; });
}

void NullPlatform::show_fatal_message(std::u16string_view message) {
  calls_.emplace_back("show_fatal_message");
  fatal_message_ = std::u16string(message);
  if (while_fatal_message_up) {
    while_fatal_message_up();
  }
}

void NullPlatform::end_process_now(int code) {
  if (before_process_ends) {
    before_process_ends();
  }
  // std::_Exit skips atexit handlers and static destructors, so stderr is flushed by hand to keep
  // what before_process_ends printed.
  std::fflush(stderr);
  std::_Exit(code);
}

}  // namespace shiftpad
