#pragma once

#include <windows.h>

#include <optional>

#include "core/rules/key_rules.h"

namespace shiftpad {

// The core's view of a key-down message (WM_KEYDOWN, or WM_SYSKEYDOWN while Alt is held
// or F10 pressed), with the modifiers as they stood when the message was posted. Other
// messages are no key press.
std::optional<KeyPress> translate_key_message(const MSG& message);

}  // namespace shiftpad
