# Every target of the project compiles with these warnings. They stop the build only where a
# developer asks for it (the developer presets and CI): a user's or a packager's build, with
# another compiler or other flags, must never fail on a warning it did not ask for.
option(SHIFTPAD_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(shiftpad_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${SHIFTPAD_WARNINGS_AS_ERRORS}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
                                             -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                                             $<$<BOOL:${SHIFTPAD_WARNINGS_AS_ERRORS}>:-Werror>)
  endif()
endfunction()
