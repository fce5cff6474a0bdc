# The NEON line encoder, built where the target CPU is a 64-bit ARM one.
# NEON is part of every such CPU: no probe asks for it.  The portable
# kernel stays, last, as the reference that the tests compare with.
target_sources(glyph_encoder PRIVATE ${CMAKE_CURRENT_LIST_DIR}/encode_lines_neon.cpp)
list(APPEND ENCODE_KERNEL_PROBES encode_lines_neon)
