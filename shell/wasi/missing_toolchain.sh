# Sourced by the CI scripts that build for WebAssembly: adds to the array
# `missing` the Debian packages of clang 14 for wasm32-wasi that are not
# installed: its linker, the C library, the C++ headers, the compiler's
# builtins for the target, and llvm's ar, the only one that indexes
# WebAssembly archives.
command -v clang++-14 >/dev/null 2>&1 || missing+=(clang-14)
[ -x /usr/lib/llvm-14/bin/wasm-ld ] || missing+=(lld-14)
command -v llvm-ar-14 >/dev/null 2>&1 || missing+=(llvm-14)
for package in wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
