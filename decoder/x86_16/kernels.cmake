# The line decoder in 16-bit real-mode code, built where the target CPU is
# a 386 or later running real-mode programs (DOS).
enable_language(ASM)
target_sources(glyph_decoder PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/decode_lines_x86_16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decode_lines_x86_16.S)
list(APPEND DECODE_KERNEL_PROBES decode_lines_x86_16)
# Every CPU that runs the program runs it: the portable kernel would only
# take room in the program's one 64 KiB segment.
set(DECODE_PORTABLE_REPLACED ON)
