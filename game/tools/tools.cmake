# The investigation tools: one library above the framework, booted from the
# boot's list.
quorvane_add_library(game_tools
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/cipher_tables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cipher_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cipher_menus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cipher_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_sources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_strip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_tool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_scan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_puzzles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/knee_viewer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/onyx_search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sndanal_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sndanal_sources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_tool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/photo_doc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/photo_print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kat_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kat_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kat_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kat_window.cpp
  DEPS game_framework)
target_sources(game_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/match_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_drag.cpp)
