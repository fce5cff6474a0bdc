# The Win32 realisation of the platform layer, built with mingw-w64.  The
# programs are linked statically, so that they need nothing on the machine
# beyond Windows itself; ntdll gives the access rights of a handle.
set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp)
set(PLATFORM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp)
set(PLATFORM_LIBRARIES ntdll)
set(PLATFORM_LINK_OPTIONS -static)
