# The DOS realisation of the platform layer: both programs as .COM files,
# built with the toolchain file toolchain.cmake beside this file.
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fcb_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handle_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp)
# The names of the programs, their tests; none of the Linux packaging.
set(PLATFORM_TARGETS ${CMAKE_CURRENT_LIST_DIR}/platform_targets.cmake)
# Code that runs once a run, or once a file (the arguments, the names and
# their folding, the version, the checks at a close), is built for size:
# the segment's room goes to the stream buffers, and DOS calls, not these
# instructions, decide how long such steps take.
set_source_files_properties(
  ${CMAKE_CURRENT_LIST_DIR}/dos_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handle_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../front_end.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../device_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../same_file_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../stream_open_close.cpp
  PROPERTIES COMPILE_OPTIONS -Os)
