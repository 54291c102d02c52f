#pragma once

#include <string>

#include "core/form/form_types.h"

namespace shiftpad {

// The text the box shows: its text, or the target address when the text is empty (the
// e-mail address without "mailto:").
std::u16string hyperlink_display_text(const HyperlinkSettings& settings);

}  // namespace shiftpad
