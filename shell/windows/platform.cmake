# The Win32 realisation of the platform layer, built with mingw-w64 (see
# toolchain.cmake); its programs and package are defined in
# platform_targets.cmake.
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_publishing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp)
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
# It realises shell/file_publishing.h, so glyphpack and glyphunpack are built.
set(PLATFORM_PUBLISHES_FILES ON)
