# The DOS realisation of the platform layer: both programs as .COM files,
# built with the toolchain file toolchain.cmake beside this file.
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fcb_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_publishing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handle_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/publishing_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runtime_extra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_sets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp)
# The names of the programs, their tests; none of the Linux packaging.
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
# Nothing on the stack is wider than 4 bytes, and DOS starts a .COM file
# with SP at FFFEh, so frames padded to 16 bytes (the compiler's default)
# bought nothing: frames kept to 4 bytes take about 500 bytes less code in
# each program, room that the stream buffers need.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-mpreferred-stack-boundary=2>)
# It realises shell/file_publishing.h (file_publishing.cpp), so glyphpack
# and glyphunpack are built too.
set(PLATFORM_PUBLISHES_FILES ON)
