# Debian's clang 14 building WebAssembly modules for wasm32-wasi against
# wasi-libc (packages clang-14, lld-14, wasi-libc, libc++-14-dev-wasm32,
# libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32, llvm-14).  The C library is
# found through --sysroot; the C++ headers sit in llvm-14's own include
# tree, which the sysroot does not reach.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
# The linker takes archives only with an index of their WebAssembly
# symbols, which only llvm's ar writes; the host's ar would leave it empty.
set(CMAKE_AR /usr/bin/llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/llvm-ranlib-14 CACHE FILEPATH "")
set(CMAKE_CXX_FLAGS_INIT
  "-isystem /usr/lib/llvm-14/include/wasm32-wasi/c++/v1 -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L/usr/lib/llvm-14/lib/wasm32-wasi -Wl,-z,stack-size=1048576 -Wl,--strip-debug")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The platform layer of shell/wasi/.
set(GLYPH_TOOLCHAIN_PLATFORM wasi)
