# The packed form (packed_form.h) and its CRC-32C kernels: those of an
# instruction set in a folder of that name, whose kernels.cmake adds its
# sources and names its probes, best first; the portable kernel last,
# unless a set whose kernel every CPU of the target runs takes its place
# (its kernels.cmake sets CRC32C_PORTABLE_REPLACED).
add_library(glyph_packing STATIC ${CMAKE_CURRENT_LIST_DIR}/packed_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crc32c_kernels.cpp)
target_include_directories(glyph_packing PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/glyph)

set(CRC32C_KERNEL_PROBES)
if(NOT GLYPH_PORTABLE_ONLY AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  include(${CMAKE_CURRENT_LIST_DIR}/x86/kernels.cmake)
endif()
if(NOT GLYPH_PORTABLE_ONLY AND CMAKE_SYSTEM_PROCESSOR MATCHES "^x86_16$")
  include(${CMAKE_CURRENT_LIST_DIR}/x86_16/kernels.cmake)
endif()
if(NOT CRC32C_PORTABLE_REPLACED)
  target_sources(glyph_packing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/crc32c_portable.cpp)
  list(APPEND CRC32C_KERNEL_PROBES crc32c_portable_probe)
endif()
list(JOIN CRC32C_KERNEL_PROBES "," crc32c_probes)
target_compile_definitions(glyph_packing PRIVATE "CRC32C_KERNEL_PROBES=${crc32c_probes}")
