# The movie object and video conversations.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ambient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp)
target_link_libraries(game_framework PUBLIC dvelt_movie)
