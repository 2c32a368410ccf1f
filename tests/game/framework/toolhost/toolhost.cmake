# The tool-screen host on the demo data: its screens and history, screen
# objects, widgets, popup panels, opening and closing, and objects deleted
# while they run, and the pointer once the host closes.
quorvane_add_test(game_framework_toolhost_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tool_screen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_objects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/popup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolhost_open_close_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolhost_lifetime_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolhost_pointer_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)
# The screen factory's tables over a registry of fake constructors.
quorvane_add_test(game_framework_screen_factory_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_factory_test.cpp
  DEPS game_framework platform)
