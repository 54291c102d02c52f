/*
 * Implements the platform layer for a browser page. Each request is forwarded to the page's loader
 * through the dom_ imports, and messages the loader writes into the mailbox are turned into
 * NativeEvents calls. create_window stores the events sink and builds the page's controls in
 * screen-reader order. The hyperlink box also gets a link state, which hover and press messages
 * drive and which decides the link's colour. run_message_loop suspends in dom_wait_message until a
 * message arrives, dispatches it, and repeats until post_quit has set a code.
 */
#include "platform/web/web_platform_layer.h"

#include <algorithm>
#include <utility>

#include "core/hyperlink/display_text.h"
#include "core/hyperlink/link_actions.h"
#include "core/rules/key_rules.h"
#include "core/rules/screen_reader_rules.h"
#include "core/rules/window_placement.h"
#include "platform/web/dom_imports.h"

namespace shiftpad {
namespace {

// A page has no frame of its own; it draws the client area as a Windows dialog frame
// leaves it (a 3-pixel fixed frame and a 19-pixel caption), so the controls keep the
// margins the form gives them on the desktop.
constexpr FrameExtents kDialogFrame{.left = 3, .right = 3, .top = 22, .bottom = 3};

std::uint32_t id_value(UnitId id) { return static_cast<std::uint32_t>(id); }

std::uint32_t length_of(std::u16string_view text) {
  return static_cast<std::uint32_t>(text.size());
}

// Red 0x12, green 0x34 and blue 0x56 pack to 0x123456.
std::uint32_t packed(Rgb colour) {
  return (std::uint32_t{colour.red} << 16U) | (std::uint32_t{colour.green} << 8U) |
         std::uint32_t{colour.blue};
}

// Linear search by id; null when the form has no control with that id.
const ControlForm* control_of(const WindowForm& form, UnitId id) {
  const auto found = std::ranges::find(form.controls, id, &ControlForm::id);
  return found == form.controls.end() ? nullptr : &*found;
}

}  // namespace

PrimaryScreen WebPlatformLayer::primary_screen() {
  // The page centres the form itself, so the window's place is of no consequence; the
  // form's pixels are CSS pixels, which the browser scales.
  return {};
}

bool WebPlatformLayer::create_window(const WindowForm& form, Rect device_outer,
                                     NativeEvents& events) {
  events_ = &events;
  dom_set_title(form.title.data(), length_of(form.title));
  // The fixed dialog frame stands in for a real one, which the page does not have to measure.
  const Rect client = client_rect_for(device_outer, kDialogFrame);
  dom_set_client_size(client.size.width, client.size.height);
  add_controls(form);
  return true;
}

void WebPlatformLayer::add_controls(const WindowForm& form) {
  for (const UnitId id : screen_reader_order(form.controls)) {
    // Relies on every id from screen_reader_order being one of form.controls.
    const ControlForm& control = *control_of(form, id);
    std::u16string text(control.text);
    // Only one link is kept: a later hyperlink box would replace link_ and link_state_.
    if (control.kind == UnitKind::HyperlinkBox) {
      text = hyperlink_display_text(*control.hyperlink);
      link_ = &control;
      link_state_.emplace(*control.hyperlink, control.place.size);
    }
    const std::u16string_view name = accessible_name(control);
    const Rect& place = control.place;
    // An edit box's colours are sent just before that box is added.
    if (control.edit_box != nullptr) {
      dom_set_edit_colours(packed(control.edit_box->text_colour),
                           packed(control.edit_box->background_colour));
    }
    dom_add_control(id_value(id), static_cast<std::int32_t>(control.kind), place.origin.x,
                    place.origin.y, place.size.width, place.size.height, control.tab_stop ? 1 : 0,
                    text.data(), length_of(text), name.data(), length_of(name));
  }
  // Gives the link its first colour once every control exists; does nothing when the form has no
  // link.
  paint_link();
}

void WebPlatformLayer::show_window() { dom_show(); }

// Clearing events_ makes dispatch drop any message that arrives after the window is gone.
void WebPlatformLayer::destroy_window() {
  events_ = nullptr;
  dom_remove();
}

// Same as destroy_window: events are cut off and the page's controls are removed.
void WebPlatformLayer::release_window() {
  events_ = nullptr;
  dom_remove();
}

std::u16string WebPlatformLayer::control_text(UnitId control) {
  // The length is asked for first and the buffer sized to it, so dom_read_text writes exactly that
  // many code units. An empty text reads nothing.
  const std::uint32_t length = dom_text_length(id_value(control));
  std::u16string text(length, u'\0');
  dom_read_text(id_value(control), text.data(), length);
  return text;
}

void WebPlatformLayer::set_control_text(UnitId control, std::u16string_view text) {
  dom_write_text(id_value(control), text.data(), length_of(text));
}

void WebPlatformLayer::focus_control(UnitId control) { dom_focus(id_value(control)); }

void WebPlatformLayer::select_all_text(UnitId edit_box) { dom_select_all(id_value(edit_box)); }

void WebPlatformLayer::show_focus_cues() { dom_show_focus_cues(); }

std::optional<UnitId> WebPlatformLayer::focused_control() {
  const std::uint32_t id = dom_focused();
  // The page reports 0 when no control of the window has the focus.
  return id == 0 ? std::nullopt : std::optional(UnitId{id});
}

int WebPlatformLayer::run_message_loop() {
  // Each pass suspends the module until the loader resumes it with one message. A post_quit made
  // during that message's handling ends the loop after it.
  while (!quit_code_) {
    dom_wait_message();
    dispatch(mailbox_);
  }
  // Clearing the code lets a later run_message_loop wait again instead of returning at once.
  return *std::exchange(quit_code_, std::nullopt);
}

// Only records the code; the loop checks it after the current dispatch returns.
void WebPlatformLayer::post_quit(int code) { quit_code_ = code; }

void WebPlatformLayer::show_fatal_message(std::u16string_view message) {
  dom_show_fatal_message(message.data(), length_of(message));
}

void WebPlatformLayer::end_process_now(int code) { dom_end_process(code); }

bool WebPlatformLayer::shell_open(const std::string& target) {
  // Nonzero from the loader means the browser opened the address.
  return dom_open_address(target.data(), static_cast<std::uint32_t>(target.size())) != 0;
}

void WebPlatformLayer::dispatch(PageMessage& message) {
  // The result is reset for every message, so a message that sets none answers 0.
  message.result = 0;
  // Messages that arrive while no window exists are ignored.
  if (events_ == nullptr) {
    return;
  }
  switch (message.kind) {
    case PageMessage::KeyDown:
      // The mailbox carries on_key_press's answer as 1 or 0.
      message.result = events_->on_key_press({.key = static_cast<Key>(message.key),
                                              .shift = message.shift != 0,
                                              .ctrl = message.ctrl != 0,
                                              .alt = message.alt != 0})
                           ? 1
                           : 0;
      break;
    case PageMessage::Click:
      events_->on_button_clicked(UnitId{message.id});
      break;
    case PageMessage::Edited:
      events_->on_text_edited(UnitId{message.id});
      break;
    case PageMessage::Activated:
      events_->on_window_activated();
      break;
    case PageMessage::Deactivated:
      // The page is asked at this moment which control has the focus.
      events_->on_window_deactivated(focused_control());
      break;
    case PageMessage::LinkMove:
      on_link_move(message);
      break;
    case PageMessage::LinkPress:
      on_link_press();
      break;
    // Unknown kinds are ignored and leave the result at 0.
    default:
      break;
  }
}

void WebPlatformLayer::on_link_move(const PageMessage& message) {
  if (!link_state_) {
    return;
  }
  const HoverEffects effects =
      link_state_->on_mouse_move({message.x, message.y}, following_pointer_);
  // The pointer following changes only on a take or a release, and then becomes take_capture's
  // value, so a release turns it off.
  if (effects.take_capture || effects.release_capture) {
    following_pointer_ = effects.take_capture;
    dom_follow_pointer(id_value(link_->id), following_pointer_ ? 1 : 0);
  }
  if (effects.repaint) {
    paint_link();
  }
}

void WebPlatformLayer::on_link_press() {
  // Repaints only when press_hyperlink returns true.
  if (link_state_ && press_hyperlink(*link_state_, *this)) {
    paint_link();
  }
}

void WebPlatformLayer::paint_link() {
  if (link_state_) {
    // link_ is set together with link_state_ in add_controls, so it is valid here.
    dom_paint_link(id_value(link_->id), packed(link_state_->text_colour()));
  }
}

}  // namespace shiftpad
