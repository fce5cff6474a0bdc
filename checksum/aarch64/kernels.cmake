# The SHA-256 block kernel of the ARMv8 SHA-2 instructions, built for
# aarch64 Linux; at run time it is taken where the kernel reports them.
# Only the kernel's file is compiled with those instructions enabled.
set(sha2_kernel ${CMAKE_CURRENT_LIST_DIR}/sha256_aarch64.cpp)
target_sources(glyph_checksum PRIVATE ${sha2_kernel} ${CMAKE_CURRENT_LIST_DIR}/sha256_aarch64_probe.cpp)
set_source_files_properties(${sha2_kernel} PROPERTIES COMPILE_OPTIONS -march=armv8-a+sha2)
list(APPEND SHA256_KERNEL_PROBES sha256_blocks_armv8)
