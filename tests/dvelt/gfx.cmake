quorvane_add_test(dvelt_gfx_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/res_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_formats_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_screen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_blit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_sprite_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_ownership_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_golden_test.cpp
  DEPS dvelt_gfx dvelt_res quorvane_mkdata platform quorvane_test_support)
# The sprite tests compare hundreds of whole frames through these helpers:
# optimised, they copy and compare rows at memory speed instead of element by
# element under the sanitizers (the checks stay the same).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/gfx_fixture.cpp
  TARGET_DIRECTORY dvelt_gfx_tests PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)
