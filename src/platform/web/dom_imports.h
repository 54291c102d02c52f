#pragma once

// The page's side of the layer: functions the loader (page/loader.js) gives the module.
// Texts cross as UTF-16 code units in the module's memory; lengths count those units.
#include <cstdint>

#define SHIFTPAD_DOM_IMPORT(name) __attribute__((import_module("dom"), import_name(#name)))

extern "C" {

SHIFTPAD_DOM_IMPORT(set_title) void dom_set_title(const char16_t* text, std::uint32_t length);
// Builds one control; called in the order screen readers walk them, which is the page's
// order. `kind` is the UnitKind's value.
SHIFTPAD_DOM_IMPORT(add_control)
void dom_add_control(std::uint32_t id, std::int32_t kind, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t height, std::int32_t tab_stop,
                     const char16_t* text, std::uint32_t text_length, const char16_t* name,
                     std::uint32_t name_length);
// The edit boxes' colours, RGB packed as 0xRRGGBB.
SHIFTPAD_DOM_IMPORT(set_edit_colours)
void dom_set_edit_colours(std::uint32_t text, std::uint32_t background);
SHIFTPAD_DOM_IMPORT(set_client_size)
void dom_set_client_size(std::int32_t width, std::int32_t height);
SHIFTPAD_DOM_IMPORT(show) void dom_show();
SHIFTPAD_DOM_IMPORT(remove) void dom_remove();
SHIFTPAD_DOM_IMPORT(text_length) std::uint32_t dom_text_length(std::uint32_t id);
SHIFTPAD_DOM_IMPORT(read_text)
void dom_read_text(std::uint32_t id, char16_t* into, std::uint32_t length);
SHIFTPAD_DOM_IMPORT(write_text)
void dom_write_text(std::uint32_t id, const char16_t* text, std::uint32_t length);
SHIFTPAD_DOM_IMPORT(focus) void dom_focus(std::uint32_t id);
// The id of the control that holds the focus; 0 when none of the window's does.
SHIFTPAD_DOM_IMPORT(focused) std::uint32_t dom_focused();
SHIFTPAD_DOM_IMPORT(select_all) void dom_select_all(std::uint32_t id);
SHIFTPAD_DOM_IMPORT(show_focus_cues) void dom_show_focus_cues();
SHIFTPAD_DOM_IMPORT(paint_link) void dom_paint_link(std::uint32_t id, std::uint32_t rgb);
SHIFTPAD_DOM_IMPORT(follow_pointer) void dom_follow_pointer(std::uint32_t id, std::int32_t follow);
// Opens the address in a new tab; false when the browser refused.
SHIFTPAD_DOM_IMPORT(open_address)
std::int32_t dom_open_address(const char* address, std::uint32_t length);
SHIFTPAD_DOM_IMPORT(show_fatal_message)
void dom_show_fatal_message(const char16_t* text, std::uint32_t length);
// Never returns: the loader throws, which unwinds the module, and the page stops.
[[noreturn]] SHIFTPAD_DOM_IMPORT(end_process) void dom_end_process(std::int32_t code);
// The message loop's wait: the loader suspends the module here (asyncify) until the page
// has a message for it, and resumes it with that message in the layer's mailbox.
SHIFTPAD_DOM_IMPORT(wait_message) void dom_wait_message();
}
