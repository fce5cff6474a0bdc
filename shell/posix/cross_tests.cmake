# Tests of a build for another CPU.  ctest starts the test programs under
# CMAKE_CROSSCOMPILING_EMULATOR when the toolchain names one; the programs
# those tests start go through the same emulator, named to them by
# GLYPH_TEST_LAUNCHER, which ctest sets for every test when it reads this
# folder's tests.
set(launcher)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " launcher)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/test_launcher.cmake
       "set(ENV{GLYPH_TEST_LAUNCHER} \"${launcher}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_CURRENT_BINARY_DIR}/test_launcher.cmake)
endif()
# The same for the tests of the host's build folder that run these
# programs (`make test-cross`), as lines of a shell's environment.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/tested_programs.env CONTENT
"GLYPH_TEST_LAUNCHER='${launcher}'
GLYPH_TEST_BINGLYPH='$<TARGET_FILE:binglyph>'
GLYPH_TEST_GLYPHBIN='$<TARGET_FILE:glyphbin>'
")

# The tests that cannot run in this build, labelled not_cross so that
# `make test-cross` leaves them out; this is the one list of them and why.
# The reasons also go to not_cross.txt in the build folder, which
# `make test-cross` prints after the tests.
set(not_cross_list ${PROJECT_BINARY_DIR}/not_cross.txt)
file(WRITE ${not_cross_list} "")
function(not_in_cross_build test reason)
  set_property(TEST ${test} APPEND PROPERTY LABELS not_cross)
  string(REGEX REPLACE "[ \n]+" " " reason "${reason}")
  file(APPEND ${not_cross_list} "${test}: ${reason}\n")
endfunction()

not_in_cross_build(package_contents
  "checks the packages against this machine's architecture and C library
   and starts the packaged programs directly; the packages of every CPU
   are made by make release, whose test checks their names and
   architectures")
not_in_cross_build(platform_choice
  "configures the sources with the host's compiler; the choice is the same
   for every CPU")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  not_in_cross_build(valgrind_memcheck
    "memcheck runs programs of the host's CPU only")
  # These scripts start the programs, or programs they install, directly;
  # without the emulator registered with the kernel (binfmt_misc) a program
  # of another CPU does not start.  What they check does not depend on the
  # CPU: the texts of the manual page and the installed tree.
  not_in_cross_build(man_page_messages
    "starts the programs directly; the messages are the same on every CPU")
  not_in_cross_build(install_tree
    "starts the installed programs directly; the tree is the same on every CPU")
  foreach(document readme tarball_readme man_page)
    not_in_cross_build(receiving_recipe_${document}
      "runs the recipe, which starts glyphbin directly; the recipe is the same on every CPU")
  endforeach()
  # The trials hand the programs to a terminal and a mail client, which
  # start them directly; what they try is the channel, the same for every
  # CPU.
  foreach(trial trial_terminal trial_mail)
    if(TEST ${trial})
      not_in_cross_build(${trial}
        "a terminal and a mail client start the programs directly; the channels are the same on every CPU")
    endif()
  endforeach()
  # The large test's peak_memory starts the program it measures itself.
  not_in_cross_build(large_file_round_trip
    "peak_memory starts the programs directly; run by the 32-bit x86 build")
else()
  not_in_cross_build(valgrind_memcheck
    "memcheck stops at the start of a 32-bit program: the 32-bit dynamic
     loader is stripped of the symbols memcheck must redirect, and their
     debugging symbols (libc6-dbg:i386) are a package of another architecture")
endif()
