# Shared part of the toolchains for other CPUs: clang, which Debian builds
# for every target, compiles for GLYPH_CROSS_TRIPLE against Debian's cross
# libraries (libstdc++-12-dev-<arch>-cross, which brings the C library and
# libgcc, and binutils-<triple> for the linker), all kept in /usr/<triple>
# and /usr/lib/gcc-cross.  Debian's cross g++ would do as well, but its
# packages conflict with g++-multilib, which the 32-bit and 16-bit x86
# builds need on the same machine.
#
# The programs and the test programs run under qemu-user with the target's
# libraries as their root; ctest and gtest_discover_tests start the test
# programs that way, and the tests start the built programs through the same
# command (see cross_tests.cmake).
set(CMAKE_SYSTEM_NAME Linux)
# The platform layer of shell/posix/.
set(GLYPH_TOOLCHAIN_PLATFORM posix)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${GLYPH_CROSS_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${GLYPH_CROSS_TRIPLE})
# The target's own strip, from the same binutils as the linker: llvm's
# cannot strip a statically linked s390x program.
set(CMAKE_STRIP ${GLYPH_CROSS_TRIPLE}-strip CACHE FILEPATH "")

# Libraries and headers only from the target's tree; tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${GLYPH_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${GLYPH_QEMU_CPU} -L /usr/${GLYPH_CROSS_TRIPLE})
