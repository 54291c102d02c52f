# Linux desktop integration for the program: install rules for the executable, its desktop entry,
# icons and AppStream metainfo; a Debian package through CPack; the package metadata ELF note that
# carries the version record's strings; and a CTest check of the installed tree.
#
#   include(cmake/linux_packaging.cmake)
#   shiftpad_linux_packaging(shiftpad)   # after the target exists and after enable_testing()

include_guard(GLOBAL)
include(GNUInstallDirs)

set(SHIFTPAD_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}/../packaging")
cmake_path(NORMAL_PATH SHIFTPAD_PACKAGING_DIR)

set(SHIFTPAD_APP_ID "example.quorrin.Shiftpad")
set(SHIFTPAD_PACKAGE_NAME "shiftpad")
set(SHIFTPAD_HOME_PAGE "https://www.quorrin.example/")

# The note is put together at compile time from the core's version record.
function(shiftpad_add_package_note target)
  if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    return()
  endif()
  target_sources(${target} PRIVATE "${SHIFTPAD_PACKAGING_DIR}/linux/package_note.cpp")
  set_source_files_properties("${SHIFTPAD_PACKAGING_DIR}/linux/package_note.cpp" TARGET_DIRECTORY ${target} PROPERTIES
    COMPILE_DEFINITIONS "SHIFTPAD_PACKAGE_NAME=\"${SHIFTPAD_PACKAGE_NAME}\"")
endfunction()

# Debian wants manual pages and changelogs compressed with gzip -9n, so that the same
# file always gives the same bytes.
function(shiftpad_install_gzipped source destination name)
  set(gzipped "${CMAKE_BINARY_DIR}/packaging/${name}")
  add_custom_command(OUTPUT "${gzipped}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
                     COMMAND sh -c "gzip -9n < \"${source}\" > \"${gzipped}\""
                     DEPENDS "${source}" VERBATIM)
  add_custom_target(shiftpad_${name} ALL DEPENDS "${gzipped}")
  install(FILES "${gzipped}" DESTINATION "${destination}")
endfunction()

function(shiftpad_install_desktop_files target)
  set(linux "${SHIFTPAD_PACKAGING_DIR}/linux")
  set(icons "${SHIFTPAD_PACKAGING_DIR}/icons")
  set(hicolor "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
  install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${linux}/${SHIFTPAD_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${linux}/${SHIFTPAD_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${SHIFTPAD_PACKAGING_DIR}/debian/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  shiftpad_install_gzipped("${linux}/shiftpad.1" "${CMAKE_INSTALL_MANDIR}/man1" shiftpad.1.gz)
  shiftpad_install_gzipped("${SHIFTPAD_PACKAGING_DIR}/debian/changelog" "${CMAKE_INSTALL_DOCDIR}"
                           changelog.gz)
  install(FILES "${icons}/shiftpad-48.png" DESTINATION "${hicolor}/48x48/apps" RENAME "${SHIFTPAD_APP_ID}.png")
  install(FILES "${icons}/shiftpad.svg" DESTINATION "${hicolor}/scalable/apps" RENAME "${SHIFTPAD_APP_ID}.svg")
endfunction()

# CPack reads these variables from the scope that includes it, so they are set here, in the
# function's own scope, right before the include.
macro(shiftpad_configure_deb version)
  set(CPACK_GENERATOR "DEB")
  set(CPACK_PACKAGE_NAME "${SHIFTPAD_PACKAGE_NAME}")
  set(CPACK_PACKAGE_VERSION "${version}")
  set(CPACK_PACKAGE_VENDOR "Voskar")
  set(CPACK_PACKAGE_CONTACT "Voskar <voskar@quorrin.example>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scramble and unscramble a line of text by shifting its bytes")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
  set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SHIFTPAD_HOME_PAGE}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The boxes show control bytes as Control Pictures, which the CJK font lacks.
  # The window's icon is drawn from its SVG at the desktop's size by Qt's SVG icon engine
  # (libqsvgicon), a plugin that the shared-library scan cannot see.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libqt6svg6")
  # Qt's own texts (the edit boxes' context menu) in the desktop's language.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf, qt6-translations-l10n")
  # The summary is the synopsis line; this is the extended description under it.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
         "A small window with an input box, two buttons and an output box.\n"
         "The text is taken as bytes in code page 936 (simplified Chinese),\n"
         "and every byte is shifted by its position, counting from one,\n"
         "modulo 256: the encrypt button adds the position, the decrypt\n"
         "button subtracts it. A byte that comes out as zero is left out.")
  include(CPack)
endmacro()

function(shiftpad_add_packaging_check)
  add_test(NAME shiftpad_packaging_check
           COMMAND sh "${SHIFTPAD_PACKAGING_DIR}/check_install.sh" "${CMAKE_COMMAND}" "${CMAKE_BINARY_DIR}")
  set_tests_properties(shiftpad_packaging_check PROPERTIES LABELS packaging)
  add_test(NAME shiftpad_debian_package_check
           COMMAND sh "${SHIFTPAD_PACKAGING_DIR}/check_deb.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(shiftpad_debian_package_check PROPERTIES LABELS packaging)
endfunction()

# The latest entry of the package's changelog: its version, and its day as YYYY-MM-DD.
function(shiftpad_read_changelog changelog version_var day_var)
  file(STRINGS "${changelog}" heading LIMIT_COUNT 1)
  if(NOT heading MATCHES "^${SHIFTPAD_PACKAGE_NAME} \\(([^)]+)\\)")
    message(FATAL_ERROR "${changelog} does not start with an entry for ${SHIFTPAD_PACKAGE_NAME}")
  endif()
  set(${version_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}: no date in the latest entry's trailer line")
  endif()
  set(year "${CMAKE_MATCH_3}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  math(EXPR month "${month} + 1")
  if(month EQUAL 0)
    message(FATAL_ERROR "${changelog}: no month called ${CMAKE_MATCH_2}")
  endif()
  string(REGEX REPLACE "^([0-9])$" "0\\1" day "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
  set(${day_var} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()

# The package's changelog, the metainfo's releases and the manual page must name the version
# that is being packaged, on one and the same day: a version record raised without them
# stops here.
function(shiftpad_check_release_notes version)
  set(changelog "${SHIFTPAD_PACKAGING_DIR}/debian/changelog")
  set(metainfo "${SHIFTPAD_PACKAGING_DIR}/linux/${SHIFTPAD_APP_ID}.metainfo.xml")
  set(manual "${SHIFTPAD_PACKAGING_DIR}/linux/shiftpad.1")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${changelog}" "${metainfo}" "${manual}")
  shiftpad_read_changelog("${changelog}" latest day)
  if(NOT latest STREQUAL version)
    message(FATAL_ERROR "${changelog}: the latest entry is ${latest}, the version record "
                        "says ${version}")
  endif()
  set(release "<release version=\"${version}\" date=\"${day}\"")
  file(READ "${metainfo}" metainfo_text)
  string(FIND "${metainfo_text}" "${release}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${metainfo} has no ${release}/>, as the changelog says")
  endif()
  set(title ".TH SHIFTPAD 1 ${day} \"shiftpad ${version}\" ")
  file(STRINGS "${manual}" first_line LIMIT_COUNT 1)
  string(FIND "${first_line}" "${title}" found)
  if(NOT found EQUAL 0)
    message(FATAL_ERROR "${manual} does not start with ${title}, as the changelog says")
  endif()
endfunction()

function(shiftpad_linux_packaging target)
  if(NOT DEFINED CMAKE_PROJECT_VERSION_PATCH)
    message(FATAL_ERROR "shiftpad_linux_packaging: the top-level project() sets no VERSION")
  endif()
  # Packages and release files carry the first three numbers of the version record.
  string(JOIN . version ${CMAKE_PROJECT_VERSION_MAJOR} ${CMAKE_PROJECT_VERSION_MINOR}
              ${CMAKE_PROJECT_VERSION_PATCH})
  shiftpad_check_release_notes("${version}")
  shiftpad_add_package_note(${target})
  shiftpad_install_desktop_files(${target})
  shiftpad_configure_deb("${version}")
  shiftpad_add_packaging_check()
endfunction()
