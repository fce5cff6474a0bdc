# What `cmake --install` (and so `make install` and the packages) puts in
# place, laid out by GNUInstallDirs under the prefix:
#   bin/binglyph, bin/glyphbin          the programs
#   bin/BINGLYPH, bin/GLYPHBIN          relative links to them
#   share/man/man1/binglyph.1           the manual page of both programs
#   share/man/man1/glyphbin.1           a relative link to it
include(GNUInstallDirs)

# Directories the install creates are readable by everyone, whatever the
# umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

install(TARGETS binglyph glyphbin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The capital-letter links are made beside each program when it is built
# (see the top-level CMakeLists.txt); installing them copies the links
# themselves, which name the program without a directory.
foreach(program binglyph glyphbin)
  string(TOUPPER ${program} capitals)
  install(FILES $<TARGET_FILE_DIR:${program}>/${capitals}
          DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# One page describes both programs; glyphbin.1 is a link to it.
set(GLYPH_MAN_PAGE ${PROJECT_SOURCE_DIR}/man/binglyph.1)
set(glyph_man_links ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${glyph_man_links})
file(CREATE_LINK binglyph.1 ${glyph_man_links}/glyphbin.1 SYMBOLIC)
install(FILES ${GLYPH_MAN_PAGE} ${glyph_man_links}/glyphbin.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
