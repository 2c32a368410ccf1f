# The sound-analysis tool's recordings, identification and strip arithmetic,
# and the map tool's shared answer record.
quorvane_add_library(game_sound_tools
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tools/sound_sources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tools/sound_strip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tools/sound_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tools/map_info.cpp
  DEPS game_framework)
