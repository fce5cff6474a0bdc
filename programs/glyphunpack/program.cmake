# glyphunpack: the decoder's kernels, the packed form, SHA-256 and the
# platform layer.
add_executable(glyphunpack ${CMAKE_CURRENT_LIST_DIR}/glyphunpack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/block_lines.cpp ${CMAKE_CURRENT_LIST_DIR}/block_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/safe_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/temporaries.cpp ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp ${PLATFORM_MAIN})
target_link_libraries(glyphunpack PRIVATE glyph_packing glyph_decoder glyph_checksum converter_platform)
