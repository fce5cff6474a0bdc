# The web page: the converters as a WebAssembly module of their own
# (web_entry.cpp over the line kernels), inlined with the page's script and
# style into one HTML file that needs nothing else.
add_executable(glyph_web ${CMAKE_CURRENT_LIST_DIR}/web_entry.cpp)
target_link_libraries(glyph_web PRIVATE glyph_encoder glyph_decoder)
set_target_properties(glyph_web PROPERTIES SUFFIX .wasm)
# A library module: no main, no start; the page calls its exports.
target_link_options(glyph_web PRIVATE -mexec-model=reactor)

set(web_page ${PROJECT_BINARY_DIR}/glyph-converters-${PROJECT_VERSION}.html)
set(web_sources
  ${CMAKE_CURRENT_LIST_DIR}/page.html
  ${CMAKE_CURRENT_LIST_DIR}/page.css
  ${CMAKE_CURRENT_LIST_DIR}/page.js)
add_custom_command(OUTPUT ${web_page}
  COMMAND node ${CMAKE_CURRENT_LIST_DIR}/build_page.mjs ${web_sources} $<TARGET_FILE:glyph_web>
          ${PROJECT_VERSION} ${web_page}
  DEPENDS ${web_sources} ${CMAKE_CURRENT_LIST_DIR}/build_page.mjs glyph_web
  VERBATIM)
add_custom_target(web_page DEPENDS ${web_page})
