# glyphpack: the encoder's kernels, SHA-256 and the packed form over the
# platform layer.
add_executable(glyphpack ${CMAKE_CURRENT_LIST_DIR}/glyphpack.cpp ${CMAKE_CURRENT_LIST_DIR}/packed_writer.cpp
  ${PLATFORM_MAIN})
target_link_libraries(glyphpack PRIVATE glyph_packing glyph_encoder glyph_checksum converter_platform)
