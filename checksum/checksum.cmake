# SHA-256 in pieces of any size (sha256.h), with block kernels for the
# instruction sets that have SHA instructions, each in a folder of that
# name whose kernels.cmake adds its sources and names its probes, best
# first; sha256_kernels.cpp picks among them at run time, the portable
# kernel last.  A set is built where the target CPU (and, for a probe that
# asks the operating system, the system) has it: one line each below.
add_library(glyph_checksum STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sha256.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sha256_constants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sha256_kernels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sha256_portable.cpp)
target_include_directories(glyph_checksum PUBLIC ${CMAKE_CURRENT_LIST_DIR})

set(SHA256_KERNEL_PROBES)
macro(sha256_kernel_set folder cpus systems)
  if(NOT GLYPH_PORTABLE_ONLY AND CMAKE_SYSTEM_PROCESSOR MATCHES "${cpus}"
     AND CMAKE_SYSTEM_NAME MATCHES "${systems}")
    include(${CMAKE_CURRENT_LIST_DIR}/${folder}/kernels.cmake)
  endif()
endmacro()
sha256_kernel_set(x86 "^(x86_64|AMD64|i[3-6]86)$" ".")
sha256_kernel_set(aarch64 "^(aarch64|arm64|ARM64)$" "^Linux$")

list(APPEND SHA256_KERNEL_PROBES portable_kernel)
list(JOIN SHA256_KERNEL_PROBES "," sha256_probes)
target_compile_definitions(glyph_checksum PRIVATE "SHA256_KERNEL_PROBES=${sha256_probes}")
