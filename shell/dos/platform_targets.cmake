# The DOS programs are BINGLYPH.COM, GLYPHBIN.COM, GLYPHPAK.COM and
# GLYPHUNP.COM: 8.3 names in capitals.
set(dos_names binglyph:BINGLYPH glyphbin:GLYPHBIN glyphpack:GLYPHPAK glyphunpack:GLYPHUNP)
foreach(entry ${dos_names})
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 program)
  list(GET entry 1 dos_name)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES OUTPUT_NAME ${dos_name} SUFFIX .COM)
  endif()
endforeach()

# glyphpack and glyphunpack carry SHA-256, CRC-32C and the packed form
# besides a converter's kernels, and glyphunpack the files it has written:
# in one 64 KiB segment they leave no room for the 12 KiB buffers.  They
# are built over a platform layer of their own, of the same sources with
# fewer and smaller buffers (platform_limits.h), and made small like the
# layer.
if(PUBLISHING_PROGRAMS)
  get_target_property(platform_sources converter_platform SOURCES)
  add_library(publishing_platform STATIC ${platform_sources})
  target_include_directories(publishing_platform PUBLIC
    $<TARGET_PROPERTY:converter_platform,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(publishing_platform PUBLIC DOS_PUBLISHING_LAYER)
  target_compile_options(publishing_platform PRIVATE -Os)
  target_compile_options(glyph_packing PRIVATE -Os)
  target_compile_options(glyph_checksum PRIVATE -Os)
  foreach(program ${PUBLISHING_PROGRAMS})
    get_target_property(libraries ${program} LINK_LIBRARIES)
    list(TRANSFORM libraries REPLACE "^converter_platform$" publishing_platform)
    set_target_properties(${program} PROPERTIES LINK_LIBRARIES "${libraries}")
    target_compile_options(${program} PRIVATE -Os)
  endforeach()
endif()

# Their tests run them in DOSBox (label dos) and compare with what the
# Linux programs of another build folder make of the same cases.
set(GLYPH_LINUX_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH
  "Build folder of the Linux programs that give the expected results")
# The zip and the floppy image for DOS users (`make package-dos`), made
# with zip and mtools.
add_custom_target(package_dos
  COMMAND sh ${PROJECT_SOURCE_DIR}/shell/dos/package.sh ${PROJECT_BINARY_DIR}
          ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION}
  DEPENDS binglyph glyphbin ${PUBLISHING_PROGRAMS}
  VERBATIM)

enable_testing()
# The release as packaged: the zip and the image, the programs run from A:.
add_test(NAME dosbox_floppy
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tests/dosbox_floppy.sh
          ${PROJECT_BINARY_DIR} ${GLYPH_LINUX_BUILD}/binglyph ${GLYPH_LINUX_BUILD}/glyphbin
          ${PROJECT_BINARY_DIR}/dosbox_floppy ${PROJECT_VERSION})
set_tests_properties(dosbox_floppy PROPERTIES LABELS dos TIMEOUT 600)
foreach(script dosbox_cases dosbox_full_disk)
  add_test(NAME ${script}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tests/${script}.sh
            ${PROJECT_BINARY_DIR} ${GLYPH_LINUX_BUILD}/binglyph ${GLYPH_LINUX_BUILD}/glyphbin
            ${PROJECT_BINARY_DIR}/${script})
  set_tests_properties(${script} PROPERTIES LABELS dos TIMEOUT 1200 SKIP_RETURN_CODE 77)
endforeach()

# The includes of this build, as the compiler resolved them, cross no
# platform's boundary.
add_test(NAME dos_include_boundaries
  COMMAND sh ${PROJECT_SOURCE_DIR}/tests/include_boundaries.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
set_tests_properties(dos_include_boundaries PROPERTIES LABELS dos)

# Outside the line kernels (assembly) nothing runs per byte: the line loop,
# its registry and echo, the front end, the process entry and the whole
# platform layer run a few times per buffer, per file or per run (the
# arguments, the names and their folding, the version, the checks at a
# close).  Made small, they leave the 64 KiB segment to the buffers, DOS's
# calls rather than these instructions decide how long those steps take,
# and the round trip takes no more emulated instructions than the earlier
# programs built with -O2 (docs/dos.md).
target_compile_options(glyph_core PRIVATE -Os)
target_compile_options(converter_front_end PRIVATE -Os)
target_compile_options(converter_platform PRIVATE -Os)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/program_main.cpp PROPERTIES COMPILE_OPTIONS -Os)
