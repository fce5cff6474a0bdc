# The x86 line decoders, built where the target CPU is an x86 one; at run
# time the first of them that the CPU runs is taken.
target_sources(glyph_decoder PRIVATE ${CMAKE_CURRENT_LIST_DIR}/decode_lines_x86.cpp)
list(APPEND DECODE_KERNEL_PROBES decode_lines_avx2 decode_lines_ssse3)
