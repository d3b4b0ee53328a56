# The sample part-list workbook CKTs/Part List.xlsx of the program folder, written at build time
# from the catalogue (data/gen/PartList.cpp). Included by the top-level build; LUNOR_PROGRAM_DIR
# is the program folder.
add_executable(lunor_partlist ${CMAKE_CURRENT_LIST_DIR}/partlist/Main.cpp)
target_include_directories(lunor_partlist PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lunor_partlist PRIVATE lunor_catalogue)

set(lunor_part_list_file "${LUNOR_PROGRAM_DIR}/CKTs/Part List.xlsx")
file(GLOB lunor_part_list_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sources/*.txt)
add_custom_command(OUTPUT ${lunor_part_list_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUNOR_PROGRAM_DIR}/CKTs
  COMMAND lunor_partlist ${CMAKE_CURRENT_LIST_DIR}/sources ${lunor_part_list_file}
  DEPENDS lunor_partlist ${lunor_part_list_tables}
  COMMENT "Writing the sample CKTs/Part List.xlsx"
  VERBATIM)
add_custom_target(lunor_part_list ALL DEPENDS ${lunor_part_list_file})
