# The WebAssembly SIMD line encoder, built for wasm32.  A module either
# validates with its vector instructions or not at all, so there is no
# probe: the programs take it, and the web page keeps a module without it
# for browsers that refuse it.  Only this folder's code is compiled for
# the vector instructions.  The portable kernel stays, last, as the
# reference that the tests compare with.
set(simd128_sources ${CMAKE_CURRENT_LIST_DIR}/encode_lines_simd128.cpp)
set_source_files_properties(${simd128_sources} PROPERTIES COMPILE_OPTIONS -msimd128)
target_sources(glyph_encoder PRIVATE ${simd128_sources})
list(APPEND ENCODE_KERNEL_PROBES encode_lines_simd128)
