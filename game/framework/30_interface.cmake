# Game cursors, insets, the interface bar with its PDA button and new-mail
# alert, the inventory and its close-up (the cursor and bar units themselves
# are listed with the object core).
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interface_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/intrviews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invinset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printed_photo.cpp
)
