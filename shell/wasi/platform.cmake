# The WASI realisation of the platform layer: both programs as WebAssembly
# modules for wasm32-wasi, built with the toolchain file toolchain.cmake
# beside this file, and run by Node's WASI (run-wasi); the web page is built
# from the same converters.  Files are reached through wasi-libc's
# descriptors, as on POSIX (shell/descriptors/, the family of platforms on a
# POSIX-style C library).
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../descriptors/descriptor_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../descriptors/descriptor_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../descriptors/descriptor_publishing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_publishing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preopens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR}/../descriptors)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/../descriptors/descriptor_main.cpp)
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
# It realises shell/file_publishing.h, so glyphpack and glyphunpack are built.
set(PLATFORM_PUBLISHES_FILES ON)
