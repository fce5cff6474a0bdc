# IBM Z, 64-bit and big-endian: `cmake -DCMAKE_TOOLCHAIN_FILE=shell/posix/toolchain-s390x.cmake`.
# No -march: the compiler's default (z196 and later) and the portable path.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(GLYPH_CROSS_TRIPLE s390x-linux-gnu)
set(GLYPH_QEMU_CPU s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross_debian.cmake)
