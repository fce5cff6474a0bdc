# What `cmake --install` (and so `make install` and the packages) puts in
# place, laid out by GNUInstallDirs under the prefix:
#   bin/binglyph, bin/glyphbin          the programs
#   bin/BINGLYPH, bin/GLYPHBIN          relative links to them
#   share/man/man1/binglyph.1.gz        the manual page of both programs
#   share/man/man1/glyphbin.1.gz,       relative links to it, one for each
#     BINGLYPH.1.gz, GLYPHBIN.1.gz      name a program answers to
#   bin/glyphpack, bin/glyphunpack      where the platform builds them,
#   share/man/man1/glyphpack.1.gz       with their page and its link
#     and glyphunpack.1.gz              glyphunpack.1.gz
#   share/doc/glyph-converters/copyright     the licence
#   share/doc/glyph-converters/changelog.gz  the release history
# The page and the changelog are compressed with gzip -9n, as Debian
# installs them (no name or time stamp inside, so a rebuild gives the same
# bytes); the copyright file is in Debian's machine-readable format.
include(GNUInstallDirs)

set(GLYPH_PACKAGE_NAME glyph-converters)
# The package is maintained by the project itself, named as users know it;
# the address is the one the project's commits carry.
set(GLYPH_PACKAGE_MAINTAINER
  "glyph-converters <maintainers@users.noreply.c-seed-8435050c.example>"
  CACHE STRING "Maintainer named in the packages and the changelog")

# Directories the install creates are readable by everyone, whatever the
# umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

install(TARGETS binglyph glyphbin ${PUBLISHING_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The capital-letter links are made beside each program when it is built
# (see the top-level CMakeLists.txt); installing them copies the links
# themselves, which name the program without a directory.
foreach(program binglyph glyphbin)
  string(TOUPPER ${program} capitals)
  install(FILES $<TARGET_FILE_DIR:${program}>/${capitals}
          DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The files below are made when the build folder is configured (and again
# whenever their sources change), so installing and packaging never need a
# build step for them.  gzip is the build machine's, also when a toolchain
# file points the search at another system's root.
find_program(GLYPH_GZIP gzip NO_CMAKE_FIND_ROOT_PATH REQUIRED)
function(glyph_gzip source compressed)
  execute_process(COMMAND ${GLYPH_GZIP} -9 -n -c ${source}
                  OUTPUT_FILE ${compressed} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()

# The manual page, with the version filled in: man/binglyph.1 in the build
# folder (man -l build/man/binglyph.1), and compressed beside it.
set(glyph_man ${PROJECT_BINARY_DIR}/man)
set(GLYPH_MAN_PAGE ${glyph_man}/binglyph.1)
configure_file(${PROJECT_SOURCE_DIR}/man/binglyph.1.in ${GLYPH_MAN_PAGE} @ONLY)
glyph_gzip(${GLYPH_MAN_PAGE} ${GLYPH_MAN_PAGE}.gz)
set(glyph_man_files ${GLYPH_MAN_PAGE}.gz)
foreach(name glyphbin BINGLYPH GLYPHBIN)
  file(CREATE_LINK binglyph.1.gz ${glyph_man}/${name}.1.gz SYMBOLIC)
  list(APPEND glyph_man_files ${glyph_man}/${name}.1.gz)
endforeach()
# The page of glyphpack and glyphunpack, where they are built.
if(PUBLISHING_PROGRAMS)
  configure_file(${PROJECT_SOURCE_DIR}/man/glyphpack.1.in ${glyph_man}/glyphpack.1 @ONLY)
  glyph_gzip(${glyph_man}/glyphpack.1 ${glyph_man}/glyphpack.1.gz)
  file(CREATE_LINK glyphpack.1.gz ${glyph_man}/glyphunpack.1.gz SYMBOLIC)
  list(APPEND glyph_man_files ${glyph_man}/glyphpack.1.gz ${glyph_man}/glyphunpack.1.gz)
endif()
install(FILES ${glyph_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file: the holders and the text of LICENSE, laid out as
# Debian's copyright format wants it (the licence text indented by one
# blank, an empty line written as " .").
set(glyph_doc ${PROJECT_BINARY_DIR}/doc)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDERS\"")
endif()
set(GLYPH_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" start)
if(start LESS 0)
  message(FATAL_ERROR "LICENSE has no paragraph \"Permission is hereby granted ...\"")
endif()
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " GLYPH_LICENSE_TEXT " ${licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/packaging/copyright.in ${glyph_doc}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/packaging/changelog.in ${glyph_doc}/changelog @ONLY)
glyph_gzip(${glyph_doc}/changelog ${glyph_doc}/changelog.gz)
install(FILES ${glyph_doc}/copyright ${glyph_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${GLYPH_PACKAGE_NAME})
