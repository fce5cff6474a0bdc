# The x86 line encoders, built where the target CPU is an x86 one; at run
# time the first of them that the CPU runs is taken.
target_sources(glyph_encoder PRIVATE ${CMAKE_CURRENT_LIST_DIR}/encode_lines_x86.cpp)
list(APPEND ENCODE_KERNEL_PROBES encode_lines_avx2 encode_lines_ssse3)
