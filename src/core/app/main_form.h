#pragma once

#include <string_view>

#include "core/form/form_types.h"

namespace shiftpad {

// The forum's home page: the hyperlink's target and the version record's copyright.
inline constexpr std::string_view kForumAddress = "https://www.quorrin.example/";

// The one window of the program and its five controls, as constant data that every
// platform layer builds the window from.
const WindowForm& main_form();

}  // namespace shiftpad
