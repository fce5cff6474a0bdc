# The WASI programs (binglyph.wasm, glyphbin.wasm, glyphpack.wasm,
# glyphunpack.wasm), the launcher that runs one under Node (run-wasi), and
# the web page built from the converters.  Their end-to-end tests run from
# a Linux build folder (run_tests.sh).
set_target_properties(binglyph glyphbin ${PUBLISHING_PROGRAMS} PROPERTIES SUFFIX .wasm)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-wasi ${PROJECT_BINARY_DIR}/run-wasi COPYONLY)
# Every program, built by one target (`make wasi`).
add_custom_target(wasi_programs DEPENDS binglyph glyphbin ${PUBLISHING_PROGRAMS})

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

# A file of 4 GiB + 6 bytes packed to a pipe and unpacked from it by
# glyphpack.wasm and glyphunpack.wasm (`make test-wasi-large`).
add_test(NAME wasi_packed_large_round_trip
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packed_large_test.sh $<TARGET_FILE:glyphpack>
          $<TARGET_FILE:glyphunpack> ${PROJECT_BINARY_DIR}/packed_large_work)
set_tests_properties(wasi_packed_large_round_trip PROPERTIES LABELS "wasi;large" TIMEOUT 2400
  ENVIRONMENT GLYPH_TEST_LAUNCHER=${PROJECT_BINARY_DIR}/run-wasi)

# The line kernel tests as a WebAssembly program, run under Node by
# run-wasi: GoogleTest compiled here for wasm32-wasi from Debian's sources,
# without threads, exceptions or redirected streams, which WASI lacks.
set(wasi_gtest_sources /usr/src/googletest/googletest CACHE PATH "GoogleTest sources for the WASI tests")
if(EXISTS ${wasi_gtest_sources}/src/gtest-all.cc)
  add_library(wasi_gtest STATIC EXCLUDE_FROM_ALL
    ${wasi_gtest_sources}/src/gtest-all.cc ${wasi_gtest_sources}/src/gtest_main.cc)
  target_include_directories(wasi_gtest SYSTEM PUBLIC ${wasi_gtest_sources}/include
                             PRIVATE ${wasi_gtest_sources})
  target_compile_definitions(wasi_gtest PUBLIC GTEST_HAS_PTHREAD=0 GTEST_HAS_EXCEPTIONS=0
                             GTEST_HAS_STREAM_REDIRECTION=0 GTEST_HAS_POSIX_RE=0)
  target_compile_options(wasi_gtest PRIVATE -w)
  add_executable(wasi_kernel_test EXCLUDE_FROM_ALL
    ${PROJECT_SOURCE_DIR}/tests/line_kernel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/guarded_input.cpp)
  target_include_directories(wasi_kernel_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(wasi_kernel_test PRIVATE glyph_encoder glyph_decoder wasi_gtest)
  set_target_properties(wasi_kernel_test PROPERTIES SUFFIX .wasm)
  if(GLYPH_PORTABLE_ONLY)
    target_compile_definitions(wasi_kernel_test PRIVATE GLYPH_PORTABLE_ONLY)
  endif()
  add_test(NAME wasi_line_kernels
    COMMAND ${PROJECT_BINARY_DIR}/run-wasi $<TARGET_FILE:wasi_kernel_test>)
  set_tests_properties(wasi_line_kernels PROPERTIES LABELS wasi)
endif()
