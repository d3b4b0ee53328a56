# The pictures beside the chooser's family buttons (a ceramic chip, a tantalum chip, a film
# chip), drawn at build time by a small generator into the program folder's Dwg/. Included from
# data/CMakeLists.txt; LUNOR_PROGRAM_DIR is the program folder.
add_executable(lunor_make_chooser_pictures
  ${CMAKE_CURRENT_LIST_DIR}/pictures_selection/MakeChooserPictures.cpp)
set(lunor_chooser_pictures
  ${LUNOR_PROGRAM_DIR}/Dwg/Choose_Cerm.bmp
  ${LUNOR_PROGRAM_DIR}/Dwg/Choose_Tant.bmp
  ${LUNOR_PROGRAM_DIR}/Dwg/Choose_Film.bmp)
add_custom_command(OUTPUT ${lunor_chooser_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUNOR_PROGRAM_DIR}/Dwg
  COMMAND lunor_make_chooser_pictures ${LUNOR_PROGRAM_DIR}/Dwg
  DEPENDS lunor_make_chooser_pictures
  COMMENT "Drawing the chooser's pictures into Dwg/"
  VERBATIM)
add_custom_target(lunor_pictures_selection ALL DEPENDS ${lunor_chooser_pictures})
