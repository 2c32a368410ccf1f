# The world map: regions and variants, city panel and songs, location
# buttons, travel mails, the map's exit and the song's fade; the map's film from the data's file.
quorvane_add_test(game_rooms_world_map_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/world_map_test.cpp ${CMAKE_CURRENT_LIST_DIR}/world_map_film_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world_map_save_test.cpp
  DEPS quorvane_test_support quorvane_harness quorvane_mkdata game_rooms_home game_framework platform platform_ffmpeg)
