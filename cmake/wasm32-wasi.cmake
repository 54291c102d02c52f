# Builds the core for WebAssembly (wasm32-wasi) with Debian's clang 19, wasi-libc and the
# wasm32 libc++ (packages clang-19, lld-19, wasi-libc, libc++-19-dev-wasm32,
# libc++abi-19-dev-wasm32, libclang-rt-19-dev-wasm32). That libc++ is built without threads
# and without exceptions; the core needs neither.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# Platform/WASI.cmake, which CMake 3.25 does not ship.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar-19 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-19 CACHE FILEPATH "")
# Clang 19 turns exceptions on for wasm32 by default, but WASI's libc++abi cannot throw.
# SIMD128 is in every current engine (Safari since 16.4) and wasm cannot check for it at
# run time, so it is the baseline here, as SSE2 is on x86-64: the cipher's 16-byte kernel.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -msimd128")
set(CMAKE_C_FLAGS_INIT -msimd128)
# Debian puts wasi-libc under /usr/include/wasm32-wasi and /usr/lib/wasm32-wasi, where clang
# looks with this sysroot; libc++ comes from clang's own tree.
set(CMAKE_SYSROOT /usr)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A static library only: a wasm32 executable cannot be run to test the compiler.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# ctest and test discovery run the .wasm executables under Node's WASI.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/node-wasi-run.sh)
