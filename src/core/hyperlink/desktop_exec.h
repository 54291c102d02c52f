#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shiftpad {

// A desktop entry's Exec line split into arguments by freedesktop.org's Desktop Entry
// quoting rules, with its field codes expanded for one URL: %u %U %f %F become the
// target, %% a percent sign, %i %c %k and the deprecated codes nothing. A line that
// names no %u/%U/%f/%F gets the target appended. nullopt when the line is malformed.
std::optional<std::vector<std::string>> expand_desktop_exec(std::string_view exec_line,
                                                            std::string_view target);

}  // namespace shiftpad
