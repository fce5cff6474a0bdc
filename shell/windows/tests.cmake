# The tests of the Windows programs in the host's test build, labelled
# windows and run by `make test-windows` (run_tests.sh, cases.txt) under
# Wine: the cases that hold only for Windows programs, the Windows build's
# own checks and its .zip.  They find the Windows build through
# GLYPH_TEST_WINDOWS_BUILD and run its programs through GLYPH_TEST_LAUNCHER.
# Included by tests/CMakeLists.txt, which provides with_tested_programs and
# include_check.
set(windows_tests ${CMAKE_CURRENT_LIST_DIR}/tests)

# Windows names and devices, in the end-to-end test.
list(APPEND GLYPH_PLATFORMS_WITH_CASES windows)
list(APPEND GLYPH_END_TO_END_CASES ${windows_tests}/end_to_end_cases.h)

find_program(GLYPH_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
add_test(NAME windows_command_line
  COMMAND sh -c "$GLYPH_TEST_LAUNCHER \"$GLYPH_TEST_WINDOWS_BUILD/tests/windows/command_line_test.exe\"")
add_test(NAME windows_short_name
  COMMAND ${with_tested_programs} ${windows_tests}/short_name_test.sh
          tests/windows/short_name.exe)
add_test(NAME windows_package
  COMMAND sh -c "exec sh \"$0\" \"$1\" \"$GLYPH_TEST_WINDOWS_BUILD/$2\" \"$3\" \"$4\""
          ${windows_tests}/package_test.sh ${CMAKE_COMMAND}
          glyph-converters-${PROJECT_VERSION}-win64.zip
          ${PROJECT_SOURCE_DIR}/tests/same_with_fill.sh ${GLYPH_MINGW_OBJDUMP})
# The includes of the Windows build, as the compiler resolved them, cross
# no platform's boundary.
add_test(NAME windows_include_boundaries
  COMMAND sh -c "exec sh \"$0\" \"$1\" \"$GLYPH_TEST_WINDOWS_BUILD\""
          ${include_check} ${PROJECT_SOURCE_DIR})
set_tests_properties(windows_command_line windows_short_name windows_package
  windows_include_boundaries PROPERTIES LABELS windows)

# How those runs start Wine, and that they refuse to run where Wine cannot
# be started reliably; needs no Wine, so `make test` runs it.
add_test(NAME wine_launcher
  COMMAND sh ${windows_tests}/launcher_test.sh ${CMAKE_CURRENT_LIST_DIR}/wine_launcher.sh)
