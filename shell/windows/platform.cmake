# The Win32 realisation of the platform layer, built with mingw-w64 (see
# toolchain.cmake); its programs and package are defined in
# platform_targets.cmake.
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp)
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
