# 32-bit x86: `cmake -DCMAKE_TOOLCHAIN_FILE=shell/posix/toolchain-i386.cmake`.
# The host's g++ with -m32 and the 32-bit libraries of g++-multilib.  No
# -march: the baseline instruction set, with the SSSE3 and AVX2 kernels
# chosen at run time as on x86-64.  An x86-64 Linux kernel runs the 32-bit
# programs natively, so no emulator stands between the tests and them.
set(CMAKE_SYSTEM_NAME Linux)
# The platform layer of shell/posix/.
set(GLYPH_TOOLCHAIN_PLATFORM posix)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)

# The host's Google Benchmark is 64-bit: the 32-bit build has no benchmarks.
set(CMAKE_DISABLE_FIND_PACKAGE_benchmark TRUE)
