# The Windows build's install and package (`make package-windows`): one
# .zip holding the two programs, a README for Windows users and the manual
# page as plain text with CR LF line ends, all in one top folder.
install(TARGETS binglyph glyphbin RUNTIME DESTINATION .)

# The README for Windows users, and the manual page formatted without
# highlighting, both with CR LF line ends for Notepad and the like.
set(GLYPH_WINDOWS_README ${PROJECT_BINARY_DIR}/README.txt)
set(GLYPH_MANUAL_TEXT ${PROJECT_BINARY_DIR}/MANUAL.txt)
set(glyph_text_script ${CMAKE_CURRENT_LIST_DIR}/windows_text.sh)
add_custom_command(OUTPUT ${GLYPH_WINDOWS_README}
  COMMAND sh ${glyph_text_script} text ${CMAKE_CURRENT_LIST_DIR}/README.txt ${GLYPH_WINDOWS_README}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/README.txt ${glyph_text_script}
  VERBATIM)
# The manual page with the version filled in, as on Linux.
set(glyph_man_page ${PROJECT_BINARY_DIR}/man/binglyph.1)
configure_file(${PROJECT_SOURCE_DIR}/man/binglyph.1.in ${glyph_man_page} @ONLY)
add_custom_command(OUTPUT ${GLYPH_MANUAL_TEXT}
  COMMAND sh ${glyph_text_script} manual ${glyph_man_page} ${GLYPH_MANUAL_TEXT}
  DEPENDS ${glyph_man_page} ${glyph_text_script}
  VERBATIM)
add_custom_target(windows_texts ALL DEPENDS ${GLYPH_WINDOWS_README} ${GLYPH_MANUAL_TEXT})
install(FILES ${GLYPH_WINDOWS_README} ${GLYPH_MANUAL_TEXT} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME glyph-converters)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "glyph converters maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "carry binary files through text-only channels as printable glyph text")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
