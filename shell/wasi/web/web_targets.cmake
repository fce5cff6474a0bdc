# The web page: the converters as a WebAssembly module of their own
# (web_entry.cpp over the line kernels), and again with the portable
# kernels alone, inlined with the page's script and style into one HTML
# file that needs nothing else.
# The packed text both ways (programs/web_page/): glyphpack's writer and
# glyphunpack's reader of lines and blocks, over the module's chunks.
set(web_module_sources ${CMAKE_CURRENT_LIST_DIR}/web_entry.cpp
  ${PROJECT_SOURCE_DIR}/programs/web_page/packed_text.cpp
  ${PROJECT_SOURCE_DIR}/programs/glyphpack/packed_writer.cpp
  ${PROJECT_SOURCE_DIR}/programs/glyphunpack/block_lines.cpp
  ${PROJECT_SOURCE_DIR}/programs/glyphunpack/block_reader.cpp
  ${PROJECT_SOURCE_DIR}/programs/glyphunpack/text_lines.cpp)
set(web_module_includes ${PROJECT_SOURCE_DIR}/shell ${PROJECT_SOURCE_DIR}/shell/wasi ${PROJECT_SOURCE_DIR}/programs/glyphpack
  ${PROJECT_SOURCE_DIR}/programs/glyphunpack)
add_executable(glyph_web ${web_module_sources})
target_include_directories(glyph_web PRIVATE ${web_module_includes})
target_link_libraries(glyph_web PRIVATE glyph_encoder glyph_decoder glyph_packing glyph_checksum)
set_target_properties(glyph_web PROPERTIES SUFFIX .wasm)
# A library module: no main, no start; the page calls its exports.
target_link_options(glyph_web PRIVATE -mexec-model=reactor)

# The same module with the portable kernels alone, which the page loads
# where the browser refuses the first one's vector instructions: the two
# converters built again with no kernel set but the portable one.
add_library(glyph_encoder_portable STATIC EXCLUDE_FROM_ALL
  ${PROJECT_SOURCE_DIR}/encoder/encode_stream.cpp ${PROJECT_SOURCE_DIR}/encoder/encode_lines_portable.cpp)
target_compile_definitions(glyph_encoder_portable PRIVATE "ENCODE_KERNEL_PROBES=KERNEL(encode_lines_portable_probe)")
add_library(glyph_decoder_portable STATIC EXCLUDE_FROM_ALL
  ${PROJECT_SOURCE_DIR}/decoder/decode_stream.cpp ${PROJECT_SOURCE_DIR}/decoder/decode_lines_portable.cpp)
target_compile_definitions(glyph_decoder_portable PRIVATE "DECODE_KERNEL_PROBES=KERNEL(decode_lines_portable_probe)")
foreach(converter encoder decoder)
  target_include_directories(glyph_${converter}_portable PUBLIC ${PROJECT_SOURCE_DIR}/${converter})
  target_link_libraries(glyph_${converter}_portable PUBLIC glyph_core)
endforeach()
add_executable(glyph_web_portable ${web_module_sources})
target_include_directories(glyph_web_portable PRIVATE ${web_module_includes})
target_link_libraries(glyph_web_portable PRIVATE glyph_encoder_portable glyph_decoder_portable glyph_packing
  glyph_checksum)
set_target_properties(glyph_web_portable PROPERTIES SUFFIX .wasm)
target_link_options(glyph_web_portable PRIVATE -mexec-model=reactor)

set(web_page ${PROJECT_BINARY_DIR}/glyph-converters-${PROJECT_VERSION}.html)
set(web_sources
  ${CMAKE_CURRENT_LIST_DIR}/page.html
  ${CMAKE_CURRENT_LIST_DIR}/page.css
  ${CMAKE_CURRENT_LIST_DIR}/page.js
  ${CMAKE_CURRENT_LIST_DIR}/packed.js
  ${CMAKE_CURRENT_LIST_DIR}/reader_worker.js)
add_custom_command(OUTPUT ${web_page}
  COMMAND node ${CMAKE_CURRENT_LIST_DIR}/build_page.mjs ${web_sources} $<TARGET_FILE:glyph_web>
          $<TARGET_FILE:glyph_web_portable> ${PROJECT_VERSION} ${web_page}
  DEPENDS ${web_sources} ${CMAKE_CURRENT_LIST_DIR}/build_page.mjs glyph_web glyph_web_portable
  VERBATIM)
add_custom_target(web_page DEPENDS ${web_page})

# The portable module holds no vector instruction, and the other does
# (`make test-wasi` builds both and runs it).
find_program(GLYPH_WASM_OBJDUMP NAMES llvm-objdump-14 llvm-objdump)
if(GLYPH_WASM_OBJDUMP)
  add_test(NAME wasi_page_modules
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/modules_test.sh ${GLYPH_WASM_OBJDUMP}
            $<TARGET_FILE:glyph_web> $<TARGET_FILE:glyph_web_portable>)
  set_tests_properties(wasi_page_modules PROPERTIES LABELS wasi)
endif()
