# The WASI programs binglyph.wasm and glyphbin.wasm, the launcher that runs
# one under Node (run-wasi), and the web page built from the converters.
# Their end-to-end tests run from a Linux build folder (wasi.mk).
set_target_properties(binglyph glyphbin PROPERTIES SUFFIX .wasm)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-wasi ${PROJECT_BINARY_DIR}/run-wasi COPYONLY)

include(${CMAKE_CURRENT_LIST_DIR}/web/web_targets.cmake)
