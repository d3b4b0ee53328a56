# The model window's tests read the built catalogue and run the built program.
function(lunor_modelview_tests_need_program)
  if(TARGET test_modelview)
    add_dependencies(test_modelview lunor_catalogue_files LUNOR_Spice)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lunor_modelview_tests_need_program)
