#pragma once

#include <string>
#include <string_view>

namespace shiftpad {

// The registered command line with everything from the first "\"%1\"" (else the first
// bare %1) cut off, then one blank and the target, unquoted.
std::string splice_command_line(std::string_view command_line, std::string_view target);

}  // namespace shiftpad
