# Which folder of shell/ holds the platform layer of this build.  The
# platforms are the lines of shell/platforms.txt (GLYPH_PLATFORMS, in that
# order); the one marked "host" is that of a build without a toolchain
# file, and each toolchain file of a platform names its own by setting
# GLYPH_TOOLCHAIN_PLATFORM.  GLYPH_PLATFORM may name the platform of a
# toolchain file that names none; where both name one, they must agree:
# a build of one platform's layer with another's compiler would only fail
# later, at link time.
set(platform_list ${PROJECT_SOURCE_DIR}/shell/platforms.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${platform_list})
file(STRINGS ${platform_list} platform_lines REGEX "^[^#]")
set(GLYPH_PLATFORMS)
set(GLYPH_HOST_PLATFORM)
foreach(line IN LISTS platform_lines)
  string(REGEX MATCH "^[A-Za-z0-9_]+" name "${line}")
  if(name STREQUAL "")
    continue()
  endif()
  list(APPEND GLYPH_PLATFORMS ${name})
  if(line MATCHES "^[A-Za-z0-9_]+[ \t]+host[ \t]*$")
    set(GLYPH_HOST_PLATFORM ${name})
  endif()
endforeach()
if(NOT GLYPH_HOST_PLATFORM)
  message(FATAL_ERROR "${platform_list} marks no platform as the host (a line \"NAME host\")")
endif()

if(DEFINED GLYPH_TOOLCHAIN_PLATFORM)
  set(platform_of_build ${GLYPH_TOOLCHAIN_PLATFORM})
  set(chosen_by "the toolchain file ${CMAKE_TOOLCHAIN_FILE}")
elseif(DEFINED CACHE{GLYPH_PLATFORM})
  set(platform_of_build ${GLYPH_PLATFORM})
  set(chosen_by "GLYPH_PLATFORM")
else()
  set(platform_of_build ${GLYPH_HOST_PLATFORM})
  set(chosen_by "the host's mark in shell/platforms.txt")
endif()
if(NOT platform_of_build IN_LIST GLYPH_PLATFORMS)
  message(FATAL_ERROR "The platform ${platform_of_build}, chosen by ${chosen_by}, is none of "
    "those of shell/platforms.txt: ${GLYPH_PLATFORMS}")
endif()
if(DEFINED CACHE{GLYPH_PLATFORM} AND NOT GLYPH_PLATFORM STREQUAL platform_of_build)
  message(FATAL_ERROR "GLYPH_PLATFORM is ${GLYPH_PLATFORM}, but ${chosen_by} builds for "
    "the platform ${platform_of_build}: give the toolchain file of shell/${GLYPH_PLATFORM}/, "
    "or leave GLYPH_PLATFORM out")
endif()
if(NOT CMAKE_TOOLCHAIN_FILE AND NOT platform_of_build STREQUAL GLYPH_HOST_PLATFORM)
  file(GLOB toolchains RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/shell/${platform_of_build}/toolchain*.cmake)
  message(FATAL_ERROR "The platform ${platform_of_build} is not the host's: a build for it "
    "needs its toolchain file (-DCMAKE_TOOLCHAIN_FILE=...: ${toolchains})")
endif()
set(GLYPH_PLATFORM ${platform_of_build} CACHE STRING "Folder of shell/ that holds the platform layer")
