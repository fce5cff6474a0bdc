# The WASI programs binglyph.wasm and glyphbin.wasm, the launcher that runs
# one under Node (run-wasi), and the web page built from the converters.
# Their end-to-end tests run from a Linux build folder (run_tests.sh).
set_target_properties(binglyph glyphbin PROPERTIES SUFFIX .wasm)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-wasi ${PROJECT_BINARY_DIR}/run-wasi COPYONLY)

include(${CMAKE_CURRENT_LIST_DIR}/web/web_targets.cmake)

# The includes of this build, as the compiler resolved them, cross no
# platform's boundary (`make test-wasi` runs it).
enable_testing()
add_test(NAME wasi_include_boundaries
  COMMAND sh ${PROJECT_SOURCE_DIR}/tests/include_boundaries.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
set_tests_properties(wasi_include_boundaries PROPERTIES LABELS wasi)

# How the programs reach files by name through run-wasi's preopened
# folders.
add_test(NAME wasi_names
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/names_test.sh ${PROJECT_BINARY_DIR}/run-wasi
          $<TARGET_FILE:binglyph>)
set_tests_properties(wasi_names PROPERTIES LABELS wasi)
