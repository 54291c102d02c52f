#pragma once

#include <string_view>

#include "core/form/form_types.h"

namespace shiftpad {

// The forum's home page: the hyperlink's target and the version record's copyright.
inline constexpr std::string_view kForumAddress = "https://www.quorrin.example/";

// The one window of the program and its five controls, as constant data that every
// platform layer builds the window from.
const WindowForm& main_form();

// The same window as a web page shows it: a page cannot close its tab, so Esc does not
// ask to close; everything else is the main form's.
const WindowForm& page_form();

}  // namespace shiftpad
