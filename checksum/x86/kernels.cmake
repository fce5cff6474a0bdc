# The SHA-256 block kernel of the x86 SHA extensions, built where the target
# CPU is an x86 one; at run time it is taken where CPUID reports them.
target_sources(glyph_checksum PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sha256_x86.cpp)
list(APPEND SHA256_KERNEL_PROBES sha256_blocks_sha_ni)
