# 64-bit ARM, little-endian: `cmake -DCMAKE_TOOLCHAIN_FILE=shell/posix/toolchain-aarch64.cmake`.
# No -march: the programs run on any ARMv8-A CPU and take the portable path.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GLYPH_CROSS_TRIPLE aarch64-linux-gnu)
set(GLYPH_QEMU_CPU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross_debian.cmake)
