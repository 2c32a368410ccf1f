# The boot: the one ordered list of what starts with the game and stops with
# it. It sits above every layer of the game, so each layer's step is a direct
# call; a layer adds its library here with one target_link_libraries line of
# its own fragment.
quorvane_add_library(game_boot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/boot/game_boot.cpp
  DEPS game_framework game_action)
