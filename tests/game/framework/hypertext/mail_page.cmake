# The mail page, its follow-ups and the live calls on the demo data.
quorvane_add_test(game_hypertext_mail_page_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mail_page_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mail_page_reading_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mail_page_followups_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)
