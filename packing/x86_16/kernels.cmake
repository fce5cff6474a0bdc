# The CRC-32C kernel of the real-mode build: one table of 1 KiB, run by
# every CPU of the target, in place of the portable kernel's 8 KiB.
target_sources(glyph_packing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/crc32c_x86_16.cpp)
list(APPEND CRC32C_KERNEL_PROBES crc32c_one_table)
set(CRC32C_PORTABLE_REPLACED ON)
