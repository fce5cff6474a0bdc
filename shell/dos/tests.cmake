# The tests of the DOS layer in the host's test build, part of `make test`:
# the parts that need no DOS (the choice of the service set, the device
# names and the folding of DOS 2 names).  The tests in DOSBox belong to the
# DOS build itself (platform_targets.cmake).
set(dos_folder ${CMAKE_CURRENT_LIST_DIR})
add_executable(dos_layer_test ${dos_folder}/tests/dos_layer_test.cpp
  ${PROJECT_SOURCE_DIR}/shell/device_names.cpp
  ${dos_folder}/dos_file_names.cpp
  ${dos_folder}/dos_names.cpp
  ${dos_folder}/dos_version.cpp)
target_include_directories(dos_layer_test PRIVATE ${PROJECT_SOURCE_DIR}/shell ${dos_folder})
target_link_libraries(dos_layer_test PRIVATE GTest::gtest_main)
gtest_discover_tests(dos_layer_test)
