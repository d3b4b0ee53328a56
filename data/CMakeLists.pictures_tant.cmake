# The pictures the tantalum/aluminium selection window shows, drawn at build time into the
# program folder's Dwg/: one case outline drawing per drawing code of the series table and one
# picture per series (plus W616, the window's other name for W610). Included by the top-level
# build; LUNOR_PROGRAM_DIR is the program folder.
set(lunor_tant_series ${CMAKE_CURRENT_LIST_DIR}/sources/tantalum_series.txt)
add_executable(lunor_make_tant_pictures
  ${CMAKE_CURRENT_LIST_DIR}/pictures_tant/MakeTantPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_tant/JpegWriter.cpp)
target_include_directories(lunor_make_tant_pictures PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lunor_make_tant_pictures PRIVATE lunor_catalogue)

# The file names follow from the series table: series code (column 1) and drawing (column 5).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lunor_tant_series})
file(STRINGS ${lunor_tant_series} lunor_tant_rows ENCODING UTF-8 REGEX "^[A-Za-z0-9]+ *\\|")
set(lunor_tant_pictures ${LUNOR_PROGRAM_DIR}/Dwg/W616_Poster.JPG)
foreach(lunor_row IN LISTS lunor_tant_rows)
  string(REPLACE "|" ";" lunor_cells "${lunor_row}")
  list(GET lunor_cells 0 lunor_series)
  list(GET lunor_cells 4 lunor_drawing)
  string(STRIP "${lunor_series}" lunor_series)
  string(STRIP "${lunor_drawing}" lunor_drawing)
  list(APPEND lunor_tant_pictures ${LUNOR_PROGRAM_DIR}/Dwg/${lunor_series}_Poster.JPG
       ${LUNOR_PROGRAM_DIR}/Dwg/${lunor_drawing}.JPG)
endforeach()
list(REMOVE_DUPLICATES lunor_tant_pictures)

add_custom_command(OUTPUT ${lunor_tant_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUNOR_PROGRAM_DIR}/Dwg
  COMMAND lunor_make_tant_pictures ${lunor_tant_series} ${LUNOR_PROGRAM_DIR}/Dwg
  DEPENDS lunor_make_tant_pictures ${lunor_tant_series}
  COMMENT "Drawing the tantalum/aluminium case drawings and series pictures into Dwg/"
  VERBATIM)
add_custom_target(lunor_pictures_tant ALL DEPENDS ${lunor_tant_pictures})
