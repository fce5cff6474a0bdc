# The CRC-32C kernel of SSE4.2, built where the target CPU is
# x86-64; at run time it is taken where CPUID reports SSE4.2.
target_sources(glyph_packing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/crc32c_x86.cpp)
list(APPEND CRC32C_KERNEL_PROBES crc32c_sse42)
