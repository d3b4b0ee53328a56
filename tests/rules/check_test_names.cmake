# The one naming scheme of the test tree, checked below ROOT (the tests/ folder):
#   - a test source is <topic>_test.cpp;
#   - a header a folder's tests share is <topic>_fixture.h;
#   - a helper every folder may use lives in support/ as <topic>.h;
# all in lower case with underscores. (rules/fixture/ mimics the program's tree and is skipped.)
# Run as: cmake -DROOT=<tests folder> -P check_test_names.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.cpp" "${ROOT}/*.cc" "${ROOT}/*.h"
     "${ROOT}/*.hpp")
set(bad)
foreach(f IN LISTS files)
  if(f MATCHES "^rules/fixture/")
    continue()
  endif()
  get_filename_component(name "${f}" NAME)
  if(f MATCHES "^support/")
    set(ok "^[a-z0-9_]+\\.h$")
    set(want "support/<topic>.h")
  elseif(f MATCHES "\\.(cpp|cc)$")
    set(ok "^[a-z0-9_]+_test\\.cpp$")
    set(want "<topic>_test.cpp")
  else()
    set(ok "^[a-z0-9_]+_fixture\\.h$")
    set(want "<topic>_fixture.h (or a shared helper in support/)")
  endif()
  if(NOT name MATCHES "${ok}")
    list(APPEND bad "${f}: name it ${want}, lower case with underscores")
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " b "${bad}")
  message(FATAL_ERROR "Test files outside the naming scheme (docs/ARCHITECTURE.md):\n  ${b}")
endif()
message(STATUS "check_test_names: every test file follows the naming scheme")
