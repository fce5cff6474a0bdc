# The host g++ emitting 16-bit code for a .COM file: freestanding, with no
# C or C++ library, for a 386 or later in real mode, linked by ld with
# com.ld into a flat image loaded at offset 100h.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_CXX_FLAGS_INIT
  "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-pic -fno-stack-protector -fno-threadsafe-statics -ffunction-sections -fdata-sections")
# Small code first: everything shares one 64 KiB segment.
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Os -DNDEBUG")
# A test program of CMake's could not be linked into a .COM file.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CXX_LINK_EXECUTABLE
  "ld -m elf_i386 -T ${CMAKE_CURRENT_LIST_DIR}/com.ld --gc-sections -o <TARGET> <OBJECTS> --start-group <LINK_LIBRARIES> --end-group")
