# The WebAssembly SIMD line decoder, built for wasm32, with no probe (see
# encoder/simd128/kernels.cmake).  Only this folder's code is compiled for
# the vector instructions; the portable kernel stays, last.
set(simd128_sources ${CMAKE_CURRENT_LIST_DIR}/decode_lines_simd128.cpp)
set_source_files_properties(${simd128_sources} PROPERTIES COMPILE_OPTIONS -msimd128)
target_sources(glyph_decoder PRIVATE ${simd128_sources})
list(APPEND DECODE_KERNEL_PROBES decode_lines_simd128)
