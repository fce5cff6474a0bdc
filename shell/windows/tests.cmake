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
add_test(NAME windows_file_publishing
  COMMAND sh -c "mkdir -p \"$0\" && cd \"$0\" && $GLYPH_TEST_LAUNCHER \"$GLYPH_TEST_WINDOWS_BUILD/tests/windows/file_publishing_test.exe\""
          ${CMAKE_CURRENT_BINARY_DIR}/windows_file_publishing_work)
set_tests_properties(windows_file_publishing PROPERTIES LABELS windows)

# glyphpack and glyphunpack, where the host builds them too: the packed
# text test on the Windows programs, with Windows' table of names, the
# tool that renames blocks run on the host (a Windows command line cannot
# carry every byte of a name), and Ctrl-C as the stop (Wine makes SIGINT
# one; it has no counterpart of SIGTERM and SIGHUP, which end its process
# outright); their packed text is the host's, byte for byte, and paths in
# Windows' spelling work; and 4 GiB + 6 bytes there and back (`make
# test-windows-large`).
if(TARGET glyphunpack)
  # Run alone, without the Windows build named, a test that would wait on
  # programs that are not there is skipped instead.
  set(windows_build_named "[ -n \"$GLYPH_TEST_WINDOWS_BUILD\" ] || { echo 'SKIPPED: for the programs of the Windows build (GLYPH_TEST_WINDOWS_BUILD)'; exit 77; }")
  set(windows_programs "$GLYPH_TEST_WINDOWS_BUILD/glyphpack.exe\" \"$GLYPH_TEST_WINDOWS_BUILD/glyphunpack.exe")
  add_test(NAME windows_packed_text
    COMMAND sh -c "${windows_build_named}; exec bash \"$0\" \"${windows_programs}\" \"$GLYPH_TEST_WINDOWS_BUILD/glyphbin.exe\" \"$1\" \"$2\""
            ${PROJECT_SOURCE_DIR}/tests/packed_text_test.sh $<TARGET_FILE:packed_rename>
            ${CMAKE_CURRENT_BINARY_DIR}/windows_packed_text_work)
  set_tests_properties(windows_packed_text PROPERTIES ENVIRONMENT
    "GLYPH_TEST_TOOL_LAUNCHER=;GLYPH_TEST_PACKED_NAMES=${windows_tests}/packed_names.sh;GLYPH_TEST_STOP_SIGNALS=INT")
  add_test(NAME windows_packed_as_on_the_host
    COMMAND sh -c "${windows_build_named}; exec bash \"$0\" \"$1\" \"$GLYPH_TEST_WINDOWS_BUILD/glyphpack.exe\" \"$2\""
            ${windows_tests}/packed_same_test.sh $<TARGET_FILE:glyphpack>
            ${CMAKE_CURRENT_BINARY_DIR}/windows_packed_same_work)
  # `make test-large` runs every large test of this build: without the
  # Windows build named, this one is skipped.
  add_test(NAME windows_packed_large_round_trip
    COMMAND sh -c "${windows_build_named}; exec bash \"$0\" \"${windows_programs}\" \"$1\""
            ${PROJECT_SOURCE_DIR}/tests/packed_large_test.sh ${CMAKE_CURRENT_BINARY_DIR}/windows_packed_large_work)
  # Every line they print in a table of runs is in MANUAL.txt.
  add_test(NAME windows_packed_manual_messages
    COMMAND sh -c "exec sh \"$0\" \"$GLYPH_TEST_WINDOWS_BUILD/MANUAL.txt\" \"${windows_programs}\""
            ${PROJECT_SOURCE_DIR}/tests/packed_man_page_test.sh)
  set_tests_properties(windows_packed_text windows_packed_as_on_the_host windows_packed_manual_messages
    PROPERTIES LABELS windows)
  set_tests_properties(windows_packed_text windows_packed_as_on_the_host PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(windows_packed_large_round_trip PROPERTIES LABELS "windows;large" TIMEOUT 2400
    SKIP_RETURN_CODE 77)
endif()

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
