# The scenario runner: plays scripts of input and expectations against the
# game on the headless backend (tests/scenarios/*.qvs).
quorvane_add_library(quorvane_script
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/script/scenario.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script/test_rooms.cpp
  DEPS quorvane_harness game_framework platform)

add_executable(quorvane-script ${CMAKE_CURRENT_LIST_DIR}/script/main.cpp)
quorvane_target_defaults(quorvane-script)
target_link_libraries(quorvane-script PRIVATE quorvane_script)
