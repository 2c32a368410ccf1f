# The desk telephone, the embassy office's calls, the video calls and the in-game
# computer, with the
# computer's program words (saved with the game). Built into the framework
# library: saves write and restore the words, and the keypad and computer
# open the browser.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/office_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pc_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pc_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phone_keypad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/yuri_call.cpp)
