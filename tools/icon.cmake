# The desktop icon, drawn in code at build time like the pictures.
add_executable(make_icon ${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp)
target_link_libraries(make_icon PRIVATE PkgConfig::ALLEGRO)

set(TNZ_ICON ${CMAKE_BINARY_DIR}/data/tonzeka.png)
add_custom_command(
  OUTPUT ${TNZ_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
  COMMAND make_icon ${TNZ_ICON}
  DEPENDS make_icon
  COMMENT "Drawing the desktop icon")
add_custom_target(icon ALL DEPENDS ${TNZ_ICON})
