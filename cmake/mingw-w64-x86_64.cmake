# Cross-compiles the Windows program with MinGW-w64 for x86-64 (Debian's g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SHIFTPAD_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: GCC 12's win32 model has no std::thread, std::mutex or std::thread::id.
set(CMAKE_C_COMPILER ${SHIFTPAD_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SHIFTPAD_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SHIFTPAD_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SHIFTPAD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: the executables import Windows system DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest and test discovery run the executables under Wine, in the test prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
