# The demo data against the tables of every room, tool and sequence.
quorvane_add_test(tools_demo_catalogue_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_catalogue_rooms_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/demo_catalogue_tools_test.cpp
  DEPS game_boot game_rooms_field game_rooms_home game_action game_tools dvelt_gfx dvelt_res quorvane_mkdata quorvane_test_support
       game_framework platform ZLIB::ZLIB)
# The sources the catalogue reads resource constants from.
target_compile_definitions(tools_demo_catalogue_tests PRIVATE QUORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
