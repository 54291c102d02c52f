#pragma once

namespace shiftpad {

// What a parent sees of a process that ends with exit code -1: Windows keeps all 32 bits,
// a POSIX wait status only the low 8.
#ifdef _WIN32
inline constexpr int kExitStatusOfMinusOne = -1;
#else
inline constexpr int kExitStatusOfMinusOne = 255;
#endif

}  // namespace shiftpad
