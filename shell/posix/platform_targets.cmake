# The POSIX programs (Linux on every CPU), their benchmarks, fuzz targets,
# install rules, packages and tests.
# The programs use no C++ library; should one ever be needed, it is linked
# in, so that start-up loads nothing beyond the C library.
foreach(program binglyph glyphbin ${PUBLISHING_PROGRAMS})
  target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
endforeach()
# Linked statically, the C library included, the programs run on any Linux
# of their CPU whatever C library it has, or none; they look up no user,
# host or other name, which a static C library could not do.  The
# release's tarballs hold such programs; the .deb keeps the shared one.
option(GLYPH_STATIC_PROGRAMS "Link the programs statically, the C library included" OFF)
if(GLYPH_STATIC_PROGRAMS)
  foreach(program binglyph glyphbin ${PUBLISHING_PROGRAMS})
    target_link_options(${program} PRIVATE -static)
  endforeach()
endif()
# Every program the install and the packages hold, built by one target.
add_custom_target(glyph_programs DEPENDS binglyph glyphbin ${PUBLISHING_PROGRAMS})

# The programs also answer to their names in capitals.
foreach(program binglyph glyphbin)
  string(TOUPPER ${program} capitals)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${program} ${capitals}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${program}>
    VERBATIM)
endforeach()

add_subdirectory(${PROJECT_SOURCE_DIR}/bench ${PROJECT_BINARY_DIR}/bench)

# libFuzzer targets of the converters (clang only; `make fuzz` builds them).
option(GLYPH_FUZZERS "Build the libFuzzer targets in fuzz/" OFF)
if(GLYPH_FUZZERS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_BINARY_DIR}/fuzz)
endif()

# Installation (`make install`, `cmake --install`) and the packages
# (`make package`): the programs, their capital-letter links, the manual
# page, the copyright file and the changelog.
include(${CMAKE_CURRENT_LIST_DIR}/install_rules.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/packaging.cmake)

include(CTest)
# A build for another CPU changes how some tests run, and leaves some out;
# the end-to-end and fault tests of its programs are those of the host's
# build folder, run on them by `make test-cross` (cross_cases.txt).
if(CMAKE_CROSSCOMPILING)
  set(GLYPH_PLATFORM_TESTS ${CMAKE_CURRENT_LIST_DIR}/cross_tests.cmake)
  set(GLYPH_HOST_TESTS_THE_PROGRAMS ON)
endif()
if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/tests)
endif()
