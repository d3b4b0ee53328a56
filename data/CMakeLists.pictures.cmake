# The logo the About box and the splash window show, drawn at build time by a small generator
# into the program folder's Dwg/. Included from data/CMakeLists.txt; LUNOR_PROGRAM_DIR is the
# program folder.
add_executable(lunor_make_logo ${CMAKE_CURRENT_LIST_DIR}/pictures/MakeLogo.cpp)
set(lunor_logo ${LUNOR_PROGRAM_DIR}/Dwg/Lunor_Logo.bmp)
add_custom_command(OUTPUT ${lunor_logo}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUNOR_PROGRAM_DIR}/Dwg
  COMMAND lunor_make_logo ${lunor_logo}
  DEPENDS lunor_make_logo
  COMMENT "Drawing Dwg/Lunor_Logo.bmp"
  VERBATIM)
add_custom_target(lunor_pictures ALL DEPENDS ${lunor_logo})
