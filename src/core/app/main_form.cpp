/*
 * Describes the program's single window as compile-time data: five controls, each wired to its
 * event handlers through small binding tables, plus window settings built by one function. The two
 * forms differ only in their key settings, and main_form and page_form hand out references to
 * constants that live for the whole run.
 */
#include "core/app/main_form.h"

#include <array>

#include "core/app/program.h"
#include "core/commands/commands.h"

namespace shiftpad {
namespace {

// One-entry tables pairing an event kind with its handler; as namespace-scope constants they
// outlive every form that refers to them.
constexpr std::array kWindowBindings{EventBinding{EventKind::Created, handle_window_created}};
constexpr std::array kDecryptBindings{EventBinding{EventKind::Clicked, handle_decrypt_click}};
constexpr std::array kEncryptBindings{EventBinding{EventKind::Clicked, handle_encrypt_click}};

// Shared by the hyperlink settings and the hyperlink control's text, so the two always read the
// same.
constexpr std::u16string_view kLinkText = u"软件来自Quorrin论坛";

// Points at kForumAddress; the three colours are RGB triples for the normal, visited and hover
// states.
constexpr HyperlinkSettings kHyperlink{
    .text = kLinkText,
    .link_kind = LinkKind::WebAddress,
    .email_address = "",
    .web_address = kForumAddress,
    .text_colour = {255, 0, 0},
    .visited_colour = {128, 0, 0},
    .hover_colour = {49, 106, 197},
};

// Both edit boxes and both buttons keep their kind's defaults.
constexpr EditBoxSettings kEditBox{};
// Both buttons point at this one object, as both edit boxes point at kEditBox, so changing either
// changes the pair.
constexpr ButtonSettings kButton{};

// In the form's order.
constexpr std::array kControls{
    ControlForm{.name = u"超级链接框1",
                .kind = UnitKind::HyperlinkBox,
                .id = units::超级链接框1,
                .place = {{16, 120}, {216, 16}},
                .text = kLinkText,
                .tab_stop = false,
                .bindings = {},
                .hyperlink = &kHyperlink},
    ControlForm{.name = u"按钮2",
                .kind = UnitKind::Button,
                .id = units::按钮2,
                .place = {{157, 51}, {56, 26}},
                .text = u"加密",
                .tab_stop = true,
                .bindings = kEncryptBindings,
                .button = &kButton},
    ControlForm{.name = u"按钮1",
                .kind = UnitKind::Button,
                .id = units::按钮1,
                .place = {{48, 51}, {56, 26}},
                .text = u"解密",
                .tab_stop = true,
                .bindings = kDecryptBindings,
                .button = &kButton},
    ControlForm{.name = u"编辑框2",
                .kind = UnitKind::EditBox,
                .id = units::编辑框2,
                .place = {{24, 88}, {216, 24}},
                .text = u"",
                .tab_stop = true,
                .bindings = {},
                .accessible_name = u"输出",
                .edit_box = &kEditBox},
    ControlForm{.name = u"编辑框1",
                .kind = UnitKind::EditBox,
                .id = units::编辑框1,
                .place = {{24, 16}, {216, 24}},
                .text = u"",
                .tab_stop = true,
                .bindings = {},
                .accessible_name = u"输入",
                .edit_box = &kEditBox},
};

// The main window closes on Esc, and Enter does not move focus between controls.
constexpr WindowKeySettings kWindowKeys{.enter_moves_focus = false, .esc_closes = true};
// A web page cannot close the tab it stands in, so there no key asks to close.
constexpr WindowKeySettings kPageKeys{.enter_moves_focus = false, .esc_closes = false};

// Both forms come from this one builder, so every field but the keys is shared and a change here
// reaches both.
constexpr WindowForm form_with_keys(WindowKeySettings keys) {
  return {
      .id = units::窗口,
      .title = u"加解密程序  By:Voskar",
      .outer_size = {274, 176},
      .settings = {.resizable = false,
                   .has_window_menu = true,
                   .has_close_button = true,
                   .has_minimise_button = false,
                   .has_maximise_button = false,
                   .centred_on_screen = true,
                   .stored_place = {50, 50},
                   .taskbar_button = true,
                   .always_on_top = false,
                   .keys = keys},
      .icon = {.resource_name = "DEFAULT_ICON", .size = {48, 48}, .bits_per_pixel = 32},
      .bindings = kWindowBindings,
      .controls = kControls,
  };
}

// Both are built at compile time, so the references the accessors return stay valid for the
// program's whole run.
constexpr WindowForm kMainForm = form_with_keys(kWindowKeys);
constexpr WindowForm kPageForm = form_with_keys(kPageKeys);

}  // namespace

// Callers get the same object on every call and must not expect a copy.
const WindowForm& main_form() { return kMainForm; }

const WindowForm& page_form() { return kPageForm; }

}  // namespace shiftpad
