# The pictures of the film windows, drawn at build time into the program folder's Dwg/: a view
# of each surface-mount film type, the outline drawings of the body families, and the two
# pictures of the leaded film window. Included by the top-level build; LUNOR_PROGRAM_DIR is the
# program folder. The JPEG writer is the one the tantalum pictures use.
add_executable(lunor_make_film_pictures
  ${CMAKE_CURRENT_LIST_DIR}/pictures_film/MakeFilmPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_tant/JpegWriter.cpp)
target_include_directories(lunor_make_film_pictures PRIVATE ${CMAKE_SOURCE_DIR})

set(lunor_film_picture_names
  ZEX.JPG ZEJ.JPG ZIX.JPG YEX.JPG UEX.JPG UEJ.JPG UIX.JPG UEK.JPG YBX.JPG YBR.JPG YBZ.JPG
  QBN-QBT.JPG FilmLead.JPG
  "Boxed SMD.JPG" "Naked Wound SMD.JPG" "Outline YBX.JPG" "Outline YBR.JPG" "Outline YBZ.JPG"
  "QxN DRAV.jpg" "FilmLead Outline.JPG")
list(TRANSFORM lunor_film_picture_names PREPEND ${LUNOR_PROGRAM_DIR}/Dwg/
  OUTPUT_VARIABLE lunor_film_pictures)
add_custom_command(OUTPUT ${lunor_film_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUNOR_PROGRAM_DIR}/Dwg
  COMMAND lunor_make_film_pictures ${LUNOR_PROGRAM_DIR}/Dwg
  DEPENDS lunor_make_film_pictures
  COMMENT "Drawing the film windows' pictures into Dwg/"
  VERBATIM)
add_custom_target(lunor_pictures_film ALL DEPENDS ${lunor_film_pictures})
