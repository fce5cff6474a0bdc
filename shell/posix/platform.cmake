# The POSIX realisation of the platform layer.
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp)
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
