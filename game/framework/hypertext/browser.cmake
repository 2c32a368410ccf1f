# The browser hosts, their chrome and screens, and the report buttons.
# Built into the framework library: the interface bar and held items open
# the browser, the screen factory rebuilds its screens.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/home_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reports.cpp)
