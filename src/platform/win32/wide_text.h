#pragma once

#include <string>
#include <string_view>

namespace shiftpad {

// The runtime's UTF-16 and the W functions' wchar_t are the same 16-bit code units on
// Windows; these only change the type.
inline std::wstring to_wide(std::u16string_view text) { return {text.begin(), text.end()}; }
inline std::u16string from_wide(std::wstring_view text) { return {text.begin(), text.end()}; }

}  // namespace shiftpad
