# The POSIX realisation of the platform layer, over the C library's
# descriptors as WASI's is (the descriptor_*.cpp files of shell/).
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../descriptor_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../descriptor_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/../descriptor_main.cpp)
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
