# The seed workbooks of developer mode (Spice_Seed_MLC.xlsx, Spice_Seed_Ta.xlsx,
# Spice_Seed_Film.xlsx), written at build time into the program folder by data/seeds from the
# catalogue built from its readable sources. Included by the top-level build.
file(GLOB lunor_seed_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sources/*.txt)
add_executable(lunor_make_seeds ${CMAKE_CURRENT_LIST_DIR}/seeds/MakeSeeds.cpp)
target_include_directories(lunor_make_seeds PRIVATE ${CMAKE_SOURCE_DIR})
# The build-time seed writer formats its sheets with libxlsxwriter; the program itself never
# loads it.
pkg_check_modules(LUNOR_XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(lunor_make_seeds PRIVATE lunor_catalogue lunor_program PkgConfig::LUNOR_XLSXWRITER)

set(lunor_seed_workbooks ${LUNOR_PROGRAM_DIR}/Spice_Seed_MLC.xlsx
    ${LUNOR_PROGRAM_DIR}/Spice_Seed_Ta.xlsx ${LUNOR_PROGRAM_DIR}/Spice_Seed_Film.xlsx)
add_custom_command(OUTPUT ${lunor_seed_workbooks}
  COMMAND lunor_make_seeds ${CMAKE_CURRENT_LIST_DIR}/sources ${LUNOR_PROGRAM_DIR}
  DEPENDS lunor_make_seeds ${lunor_seed_tables}
  COMMENT "Writing the seed workbooks into ${LUNOR_PROGRAM_DIR}"
  VERBATIM)
add_custom_target(lunor_seed_workbooks ALL DEPENDS ${lunor_seed_workbooks})
