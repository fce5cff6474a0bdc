# The Windows build's install and package (`make package-windows`): one
# .zip holding the programs, the manual written for Windows users and
# the licence, both as plain text with CR LF line ends for Notepad and the
# like, all in one top folder.
install(TARGETS binglyph glyphbin ${PUBLISHING_PROGRAMS} RUNTIME DESTINATION .)

set(GLYPH_WINDOWS_MANUAL ${PROJECT_BINARY_DIR}/MANUAL.txt)
set(GLYPH_WINDOWS_LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
set(glyph_text_script ${CMAKE_CURRENT_LIST_DIR}/windows_text.sh)
foreach(pair "shell/windows/MANUAL.txt|${GLYPH_WINDOWS_MANUAL}" "LICENSE|${GLYPH_WINDOWS_LICENSE}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 text)
  add_custom_command(OUTPUT ${text}
    COMMAND sh ${glyph_text_script} text ${PROJECT_SOURCE_DIR}/${source} ${text}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${glyph_text_script}
    VERBATIM)
endforeach()
add_custom_target(windows_texts ALL DEPENDS ${GLYPH_WINDOWS_MANUAL} ${GLYPH_WINDOWS_LICENSE})
install(FILES ${GLYPH_WINDOWS_MANUAL} ${GLYPH_WINDOWS_LICENSE} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME glyph-converters)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "glyph converters maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "carry binary files through text-only channels as printable glyph text")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
