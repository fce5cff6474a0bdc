# The WASI realisation of the platform layer: both programs as WebAssembly
# modules for wasm32-wasi, built with the toolchain file toolchain.cmake
# beside this file, and run by Node's WASI (run-wasi); the web page is built
# from the same converters.
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preopens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp)
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
# The vector kernels are x86 code.
set(GLYPH_PORTABLE_ONLY ON CACHE BOOL "Build only the portable converters, without vector code" FORCE)
