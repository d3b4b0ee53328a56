# The documents the program shows (Rtf/) and its help file, copied into the program folder at
# build time. Included from data/CMakeLists.txt; LUNOR_PROGRAM_DIR is the program folder.
file(GLOB lunor_rtf_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Rtf/*)
set(lunor_help_source ${CMAKE_CURRENT_LIST_DIR}/help/Lunor_Sp.txt)
set(lunor_help_file ${LUNOR_PROGRAM_DIR}/Lunor_Sp.HLP)

set(lunor_doc_outputs)
foreach(lunor_src IN LISTS lunor_rtf_sources)
  get_filename_component(lunor_name ${lunor_src} NAME)
  set(lunor_out ${LUNOR_PROGRAM_DIR}/Rtf/${lunor_name})
  add_custom_command(OUTPUT ${lunor_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUNOR_PROGRAM_DIR}/Rtf
    COMMAND ${CMAKE_COMMAND} -E copy ${lunor_src} ${lunor_out}
    DEPENDS ${lunor_src}
    COMMENT "Copying Rtf/${lunor_name} into the program folder"
    VERBATIM)
  list(APPEND lunor_doc_outputs ${lunor_out})
endforeach()

# The help file's source is UTF-8 text in the help file's format; the help file holds it in
# Windows-1252 (data/helpfile/MakeHelp.cpp, which also refuses a malformed topic line).
add_executable(lunor_make_help ${CMAKE_CURRENT_LIST_DIR}/helpfile/MakeHelp.cpp)
target_include_directories(lunor_make_help PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lunor_make_help PRIVATE lunor_platform)
add_custom_command(OUTPUT ${lunor_help_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUNOR_PROGRAM_DIR}
  COMMAND lunor_make_help ${lunor_help_source} ${lunor_help_file}
  DEPENDS lunor_make_help ${lunor_help_source}
  COMMENT "Writing the help file Lunor_Sp.HLP"
  VERBATIM)
list(APPEND lunor_doc_outputs ${lunor_help_file})

add_custom_target(lunor_docs ALL DEPENDS ${lunor_doc_outputs})
