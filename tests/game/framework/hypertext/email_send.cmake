# The report form and the report buttons on the demo data (one binary: one demo written).
quorvane_add_test(game_hypertext_email_send_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/email_send_test.cpp ${CMAKE_CURRENT_LIST_DIR}/report_buttons_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)
