# Features and hotspots, views, props and the cast, cycles and motions, and
# on-screen text (the feature, view, print and cursor units are listed with
# the object core).
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actor.cpp
)
