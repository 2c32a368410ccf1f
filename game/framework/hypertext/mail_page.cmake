# The mail page, the mail text screen, the story follow-ups of reading and
# the two live calls. Built into the framework library beside the browser:
# the screen factory rebuilds the page from the history.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/email_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_reading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_page_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_followups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/teleconference.cpp)
