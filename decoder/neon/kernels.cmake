# The NEON line decoder, built where the target CPU is a 64-bit ARM one.
# NEON is part of every such CPU: no probe asks for it.  The portable
# kernel stays, last, as the reference that the tests compare with.
target_sources(glyph_decoder PRIVATE ${CMAKE_CURRENT_LIST_DIR}/decode_lines_neon.cpp)
list(APPEND DECODE_KERNEL_PROBES decode_lines_neon)
