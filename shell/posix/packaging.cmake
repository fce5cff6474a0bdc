# `make package` (the `package` target): a Debian package and a tarball of
# what the install rules put in place.  The .deb installs under /usr, the
# tarball holds the same tree under one top folder.
#
# CPack packages what is built and builds nothing itself: the build
# folder's `preinstall` step, which CPack runs, no longer builds every
# target first.  `make package` and `make install` build the programs
# before they install; and the package test never relinks a program that
# another test is running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME ${GLYPH_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "glyph converters maintainers")
set(CPACK_PACKAGE_CONTACT "${GLYPH_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "carry binary files through text-only channels as printable glyph text")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CPACK_PACKAGE_NAME})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description, one line of text to a line; CPack puts the
# summary above it and indents it as the control file wants.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "binglyph turns any file into glyph text: four printable characters,"
  "from ? to ~, for every three bytes, with no line breaks.  glyphbin"
  "turns glyph text back into the bytes.  Both take the two file names"
  "from the command line or ask for them on the console, refuse names"
  "that would overwrite the input, and echo the glyph text on the"
  "console, 64 characters to a line, while they work."
  ""
  "Use them where a channel passes printable text but mangles the"
  "characters + / = of base64, or where the echo is wanted.")

# The packages are for the CPU the programs are built for, named as Debian
# names it, also in a build for another CPU, where CPack would take the
# build machine's: glyph-converters_1.0_arm64.deb and
# glyph-converters-1.0-Linux-arm64.tar.gz.
set(glyph_debian_architectures x86_64=amd64 AMD64=amd64 aarch64=arm64 arm64=arm64
  s390x=s390x i386=i386 i486=i386 i586=i386 i686=i386)
foreach(pair ${glyph_debian_architectures})
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 processor)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL processor)
    list(GET pair 1 GLYPH_DEBIAN_ARCHITECTURE)
  endif()
endforeach()
if(GLYPH_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${GLYPH_DEBIAN_ARCHITECTURE})
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${GLYPH_DEBIAN_ARCHITECTURE})
endif()

# The tarball, unpacked wherever a user likes, also holds a README of its
# own (made below) and the licence at its top; cpack reads
# cpack_options.cmake once for each kind of package and adds this folder
# to the tarball only.
set(CPACK_GLYPH_TARBALL_EXTRAS ${PROJECT_BINARY_DIR}/tarball_extras)
file(REMOVE_RECURSE ${CPACK_GLYPH_TARBALL_EXTRAS})
file(COPY ${PROJECT_SOURCE_DIR}/LICENSE
     DESTINATION ${CPACK_GLYPH_TARBALL_EXTRAS}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake)

# The programs link the C library and nothing else.  dpkg-shlibdeps (with
# the file utility, which CPack uses to find the programs) states the
# version they need; without those tools, and for another CPU, whose C
# library is no package of this machine, the dependency is given plainly.
find_program(GLYPH_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(GLYPH_FILE_UTILITY file)
if(GLYPH_DPKG_SHLIBDEPS AND GLYPH_FILE_UTILITY AND NOT CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
endif()

# The tarball's name, and that of its top folder, as CPack would make it;
# set here, since the tarball's README names it.
if(NOT CPACK_SYSTEM_NAME)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME})
endif()
set(GLYPH_TARBALL_TOP ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_PACKAGE_FILE_NAME ${GLYPH_TARBALL_TOP})

include(CPack)

# The tarball's README: what the folder holds and how to use it, with no
# link to the documents of the sources, which it does not hold.  Its
# receiving recipe is the README's own, taken from its section.
if(GLYPH_STATIC_PROGRAMS)
  set(GLYPH_TARBALL_LINKING
    "The programs are linked statically: they run on any Linux for this CPU\n"
    "(kernel 3.2 or later, 3.7 on arm64) with nothing else installed,\n"
    "whatever C library the system has.")
else()
  set(GLYPH_TARBALL_LINKING
    "The programs use the system's C library: glibc, of the version the\n"
    "build machine had or later.")
endif()
string(JOIN "" GLYPH_TARBALL_LINKING ${GLYPH_TARBALL_LINKING})
set(GLYPH_TARBALL_CPU ${CMAKE_SYSTEM_PROCESSOR})
if(GLYPH_DEBIAN_ARCHITECTURE)
  set(GLYPH_TARBALL_CPU ${GLYPH_DEBIAN_ARCHITECTURE})
endif()
set(glyph_readme ${PROJECT_SOURCE_DIR}/README.md)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${glyph_readme})
file(READ ${glyph_readme} glyph_readme_text)
set(glyph_heading "### A file through a mail or a chat\n")
string(FIND "${glyph_readme_text}" "${glyph_heading}" start)
if(start LESS 0)
  message(FATAL_ERROR "README.md has no section \"${glyph_heading}\"")
endif()
string(LENGTH "${glyph_heading}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${glyph_readme_text}" ${start} -1 glyph_readme_text)
string(FIND "${glyph_readme_text}" "\n## " end)
string(SUBSTRING "${glyph_readme_text}" 0 ${end} GLYPH_RECEIVING_RECIPE)
string(STRIP "${GLYPH_RECEIVING_RECIPE}" GLYPH_RECEIVING_RECIPE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/packaging/README.in ${CPACK_GLYPH_TARBALL_EXTRAS}/README @ONLY)
file(CHMOD ${CPACK_GLYPH_TARBALL_EXTRAS}/README PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
