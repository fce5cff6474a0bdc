# The Windows programs: linked statically (nothing to install beside them
# on the machine, and no capital-letter links, since Windows names ignore
# case), the checks of this layer that run as Windows programs, and the
# .zip package.  Their end-to-end tests run from a Linux build folder under
# Wine (platform.mk, run_tests.sh).
# No link time stamp in the programs, so that a rebuild of the same
# sources gives the same bytes.
foreach(program binglyph glyphbin ${PUBLISHING_PROGRAMS})
  target_link_options(${program} PRIVATE -static -Wl,--no-insert-timestamp)
endforeach()
target_link_libraries(converter_platform PUBLIC ntdll)

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests ${PROJECT_BINARY_DIR}/tests/windows)
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
