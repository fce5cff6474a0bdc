# The tests of the Linux documents in the host's test build, part of
# `make test`: the receiving recipe of each document that gives it for
# Linux, run as written there (the README, the tarball's README made by
# packaging.cmake, the manual page).  Included by tests/CMakeLists.txt.
foreach(case "readme|text|${PROJECT_SOURCE_DIR}/README.md"
             "tarball_readme|text|${CPACK_GLYPH_TARBALL_EXTRAS}/README"
             "man_page|man|${GLYPH_MAN_PAGE}")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 kind)
  list(GET case 2 document)
  add_test(NAME receiving_recipe_${name}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/tests/receiving_recipe_test.sh ${kind} ${document}
            $<TARGET_FILE:binglyph> $<TARGET_FILE:glyphbin>)
  set_tests_properties(receiving_recipe_${name} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
