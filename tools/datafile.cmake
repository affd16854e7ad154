# The intro's picture datafile, drawn in code at build time.
add_executable(make_datafile ${CMAKE_CURRENT_LIST_DIR}/make_datafile.cpp)
target_link_libraries(make_datafile PRIVATE PkgConfig::ALLEGRO)

set(TNZ_DATAFILE ${CMAKE_BINARY_DIR}/data/tnzdata.dat)
add_custom_command(
  OUTPUT ${TNZ_DATAFILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
  COMMAND make_datafile ${TNZ_DATAFILE}
  DEPENDS make_datafile
  COMMENT "Drawing the picture datafile")
add_custom_target(datafile ALL DEPENDS ${TNZ_DATAFILE})

# The built file as the program reads it.
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(datafile_tests ${CMAKE_CURRENT_LIST_DIR}/datafile_test.cpp)
target_link_libraries(datafile_tests PRIVATE PkgConfig::ALLEGRO GTest::gtest GTest::gtest_main)
target_compile_definitions(datafile_tests PRIVATE TNZ_DATAFILE="${TNZ_DATAFILE}"
                                                  TNZ_MAKE_DATAFILE="$<TARGET_FILE:make_datafile>")
add_dependencies(datafile_tests datafile)
gtest_discover_tests(datafile_tests PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
