# Pages on screen: the page file, the page screen, links, styled runs,
# marquees, page sounds and timed jumps, and online links. Built into the
# framework library: the tool host opens due pages and the screen factory
# rebuilds pages from the history.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/html_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/html_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hyper_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/online_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typewriter.cpp)
target_link_libraries(game_framework PUBLIC game_page_reader)
