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
set(CPACK_PACKAGE_CONTACT "${GLYPH_PACKAGE_CONTACT}")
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

# The programs link the C library and nothing else.  dpkg-shlibdeps (with
# the file utility, which CPack uses to find the programs) states the
# version they need; without those tools the dependency is given plainly.
find_program(GLYPH_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(GLYPH_FILE_UTILITY file)
if(GLYPH_DPKG_SHLIBDEPS AND GLYPH_FILE_UTILITY)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
endif()

include(CPack)
