#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/form/form_types.h"
#include "core/hyperlink/hyperlink_state.h"
#include "core/hyperlink/open_target.h"
#include "core/runtime/platform_layer.h"

namespace shiftpad {

// One DOM event, as the loader leaves it for the message loop: 32-bit fields the page
// writes into the module's memory before it resumes the loop.
struct PageMessage {
  enum Kind : std::int32_t {
    None = 0,
    KeyDown = 1,      // key, shift, ctrl, alt; `result` says whether the window took it
    Click = 2,        // id: a push button's click
    Edited = 3,       // id: the user changed an edit box's text
    Activated = 4,    // the page got the focus
    Deactivated = 5,  // the page lost it
    LinkMove = 6,     // id, x, y: the pointer moved, in the link's own CSS pixels
    LinkPress = 7,    // id: a left press (or a tap) on the link
  };
  std::int32_t kind = None;
  std::uint32_t id = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t key = 0;  // a Key's value
  std::int32_t shift = 0;
  std::int32_t ctrl = 0;
  std::int32_t alt = 0;
  std::int32_t result = 0;
};

// The web page as a platform: the window is the page's form, its controls DOM elements.
// It translates DOM events into the runtime's events and the runtime's calls into DOM
// calls; the key rules, focus order, link states and the texts' codec stay in the core.
class WebPlatformLayer final : public PlatformLayer, public LinkShell {
 public:
  PageMessage& mailbox() { return mailbox_; }

  // PlatformLayer
  PrimaryScreen primary_screen() override;
  bool create_window(const WindowForm& form, Rect device_outer, NativeEvents& events) override;
  void show_window() override;
  void destroy_window() override;
  void release_window() override;
  std::u16string control_text(UnitId control) override;
  void set_control_text(UnitId control, std::u16string_view text) override;
  void focus_control(UnitId control) override;
  void select_all_text(UnitId edit_box) override;
  void show_focus_cues() override;
  std::optional<UnitId> focused_control() override;
  int run_message_loop() override;
  void post_quit(int code) override;
  void show_fatal_message(std::u16string_view message) override;
  [[noreturn]] void end_process_now(int code) override;

  // LinkShell: a page opens an address in a new tab and has nothing to fall back on.
  bool shell_open(const std::string& target) override;
  CommandSyntax command_syntax() const override { return CommandSyntax::DesktopEntryExec; }
  std::optional<std::string> registered_browser_command() override { return std::nullopt; }
  bool start_command_line(const std::string& /*command_line*/) override { return false; }
  bool start_detached(const std::vector<std::string>& /*argv*/) override { return false; }

 private:
  void dispatch(PageMessage& message);
  void on_link_move(const PageMessage& message);
  void on_link_press();
  void paint_link();
  void add_controls(const WindowForm& form);

  PageMessage mailbox_;
  NativeEvents* events_ = nullptr;
  const ControlForm* link_ = nullptr;
  std::optional<HyperlinkState> link_state_;
  bool following_pointer_ = false;
  std::optional<int> quit_code_;
};

}  // namespace shiftpad
