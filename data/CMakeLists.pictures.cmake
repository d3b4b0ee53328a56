# Every picture of the program folder's Dwg/, drawn at build time by one tool (data/pictures):
# the logo of the About box and the splash window, the chooser's pictures, the
# tantalum/aluminium window's case drawings and series pictures, the film windows' pictures,
# the model window's circuit drawings.
# Included by the top-level build; LUNOR_PROGRAM_DIR is the program folder.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

file(GLOB lunor_picture_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pictures/*.cpp)
# The circuit drawings follow the model element tables the netlists are written from.
add_executable(lunor_make_pictures ${lunor_picture_sources}
  ${CMAKE_SOURCE_DIR}/models/Spice_ModelElements.cpp)
target_include_directories(lunor_make_pictures PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lunor_make_pictures PRIVATE lunor_catalogue PkgConfig::STB)

set(lunor_dwg ${LUNOR_PROGRAM_DIR}/Dwg)
set(lunor_pictures Lunor_Logo.bmp Choose_Cerm.bmp Choose_Tant.bmp Choose_Film.bmp
    ZEX.JPG ZEJ.JPG ZIX.JPG YEX.JPG UEX.JPG UEJ.JPG UIX.JPG UEK.JPG YBX.JPG YBR.JPG YBZ.JPG
    QBN-QBT.JPG FilmLead.JPG
    "Boxed SMD.JPG" "Naked Wound SMD.JPG" "Outline YBX.JPG" "Outline YBR.JPG" "Outline YBZ.JPG"
    "QxN DRAV.jpg" "FilmLead Outline.JPG" W616_Poster.JPG
    Model_Cerm.bmp Model_CermX.bmp Model_Cerm3RL.bmp Model_Cerm3RLX.bmp)
foreach(lunor_stages 3 5 9)
  foreach(lunor_form RC RCX RCRL RCRLX)
    list(APPEND lunor_pictures Model_Tant${lunor_stages}${lunor_form}.bmp)
  endforeach()
endforeach()

# The tantalum/aluminium file names follow from the series table: series code (column 1) and
# drawing (column 5).
set(lunor_tant_series ${CMAKE_CURRENT_LIST_DIR}/sources/tantalum_series.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lunor_tant_series})
file(STRINGS ${lunor_tant_series} lunor_tant_rows ENCODING UTF-8 REGEX "^[A-Za-z0-9]+ *\\|")
foreach(lunor_row IN LISTS lunor_tant_rows)
  string(REPLACE "|" ";" lunor_cells "${lunor_row}")
  list(GET lunor_cells 0 lunor_series)
  list(GET lunor_cells 4 lunor_drawing)
  string(STRIP "${lunor_series}" lunor_series)
  string(STRIP "${lunor_drawing}" lunor_drawing)
  list(APPEND lunor_pictures ${lunor_series}_Poster.JPG ${lunor_drawing}.JPG)
endforeach()
list(REMOVE_DUPLICATES lunor_pictures)
list(TRANSFORM lunor_pictures PREPEND ${lunor_dwg}/ OUTPUT_VARIABLE lunor_picture_files)

add_custom_command(OUTPUT ${lunor_picture_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lunor_dwg}
  COMMAND lunor_make_pictures ${lunor_tant_series} ${lunor_dwg}
  DEPENDS lunor_make_pictures ${lunor_tant_series}
  COMMENT "Drawing the pictures into Dwg/"
  VERBATIM)
add_custom_target(lunor_pictures ALL DEPENDS ${lunor_picture_files})
