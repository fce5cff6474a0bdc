# GoogleTest for the test programs: the libraries of libgtest-dev when they
# are installed, else the sources of the googletest package, built inside
# this build folder.  A build for another CPU always compiles the sources,
# for its target.  Sets GLYPH_GTEST_FOUND.  The programs themselves never
# need GoogleTest, so finding neither only ends the tests, and says why.
set(GLYPH_GTEST_SOURCES /usr/src/googletest CACHE PATH
  "GoogleTest sources, built here when libgtest-dev is not installed")

if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
endif()
if(GTest_FOUND OR GTEST_FOUND)
  set(GLYPH_GTEST_FOUND ON)
  message(STATUS "GoogleTest: the installed libraries")
elseif(EXISTS ${GLYPH_GTEST_SOURCES}/CMakeLists.txt)
  # Only GoogleTest itself, built with the flags of this build (the
  # sanitizers included), and never installed with the programs.
  set(BUILD_GMOCK OFF CACHE BOOL "Build GoogleMock with the tests" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest with the programs" FORCE)
  add_subdirectory(${GLYPH_GTEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own code is not held to this project's warnings.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  set(GLYPH_GTEST_FOUND ON)
  message(STATUS "GoogleTest: built from ${GLYPH_GTEST_SOURCES}")
else()
  set(GLYPH_GTEST_FOUND OFF)
  set(GLYPH_GTEST_MISSING
    "GoogleTest not found: install the Debian package libgtest-dev or googletest to run the tests")
  message(STATUS "${GLYPH_GTEST_MISSING}")
endif()
