# The host g++ emitting 16-bit code for a .COM file: freestanding, with no
# C or C++ library, for a 386 or later in real mode, linked by ld with
# com.ld into a flat image loaded at offset 100h.  The processor's name
# says real mode, which has kernels of its own (x86_16/), not those of a
# 386 in 32-bit mode; g++ also assembles them.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR x86_16)
# The platform layer of shell/dos/.
set(GLYPH_TOOLCHAIN_PLATFORM dos)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER g++)
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_CXX_FLAGS_INIT
  "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-pic -fno-stack-protector -fno-threadsafe-statics -ffunction-sections -fdata-sections")
# The release flags in full, as the cache entry's first value (CMake would
# append its own -O3 to an initial value given here, and the last -O wins);
# a value the user gives stays.  -O2: in DOSBox it runs the round trip in
# as few emulated instructions as -O3 and 5 % fewer than -Os, and its code
# is 1.5 KiB smaller than with -O3, room the stream buffers use (the code
# outside the line kernels is built with -Os, see platform_targets.cmake).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
# A test program of CMake's could not be linked into a .COM file.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CXX_LINK_EXECUTABLE
  "ld -m elf_i386 -T ${CMAKE_CURRENT_LIST_DIR}/com.ld --gc-sections -o <TARGET> <OBJECTS> --start-group <LINK_LIBRARIES> --end-group")
