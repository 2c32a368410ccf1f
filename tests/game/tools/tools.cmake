# The shared tool-test support itself: every screen the factory builds opens,
# runs and closes in the browser host.
quorvane_add_test(game_tools_harness_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_harness_test.cpp
  DEPS quorvane_tool_test_support game_boot game_framework platform)
# The cipher tool: puzzles, menus, mails, displays and the Ying note's report.
quorvane_add_test(game_tools_cipher_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cipher_test.cpp
  DEPS quorvane_tool_test_support game_tools game_boot game_framework platform)
target_link_libraries(game_tools_cipher_tests PRIVATE quorvane_test_support)
target_compile_definitions(game_tools_cipher_tests PRIVATE
  QUORVANE_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
# The image tool: zoom, scan, puzzles, overlays and reports; the footage
# viewer and the records search.
quorvane_add_test(game_tools_image_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/image_tool_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_puzzles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/knee_onyx_test.cpp
  DEPS quorvane_tool_test_support game_tools game_boot game_framework platform)
target_link_libraries(game_tools_image_tests PRIVATE quorvane_test_support)
target_compile_definitions(game_tools_image_tests PRIVATE
  QUORVANE_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
# The sound-analysis tool: identification, the wave, kept state, the sound
# driver, the report and the screen's lifetimes.
quorvane_add_test(game_tools_sndanal_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sndanal_test.cpp
  DEPS quorvane_tool_test_support game_tools game_boot game_framework platform)
target_link_libraries(game_tools_sndanal_tests PRIVATE quorvane_test_support)
target_compile_definitions(game_tools_sndanal_tests PRIVATE
  QUORVANE_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
# The map tool: toggles, cities, overlays, the record and the report.
quorvane_add_test(game_tools_map_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_tool_test.cpp
  DEPS quorvane_tool_test_support quorvane_test_support game_tools game_boot game_framework platform)
target_compile_definitions(game_tools_map_tests PRIVATE
  QUORVANE_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
# The photo doctoring tool: palette, placing, dragging, resizing, the kept
# layout, printing and its judging, the printed photo.
quorvane_add_test(game_tools_photo_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/photo_doc_test.cpp
  DEPS quorvane_tool_test_support game_tools game_boot game_framework platform)
target_link_libraries(game_tools_photo_tests PRIVATE quorvane_test_support)
target_compile_definitions(game_tools_photo_tests PRIVATE
  QUORVANE_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
# The trajectory tool's arithmetic: walks, zooms, strokes over the levels.
quorvane_add_test(game_tools_kat_geometry_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kat_geometry_test.cpp
  DEPS game_tools)
# The trajectory tool on the demo data: opening, strokes, camera window, lifetimes.
quorvane_add_test(game_tools_kat_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kat_test.cpp
  DEPS quorvane_tool_test_support game_tools game_boot game_framework platform)
target_link_libraries(game_tools_kat_tests PRIVATE quorvane_test_support)
target_compile_definitions(game_tools_kat_tests PRIVATE
  QUORVANE_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
# The face-composite tool: editing, options, matching, the result window,
# the record across screens and the reports.
quorvane_add_test(game_tools_match_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/match_test.cpp
  DEPS quorvane_tool_test_support game_tools game_boot game_framework platform)
target_link_libraries(game_tools_match_tests PRIVATE quorvane_test_support)
target_compile_definitions(game_tools_match_tests PRIVATE
  QUORVANE_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
