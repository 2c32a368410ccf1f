# Video conversations on the headless game, and the kit's conversation
# steps on the demo data.
quorvane_add_test(game_framework_conversations_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../movie/movie_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kit_conversation_test.cpp
  DEPS game_framework quorvane_harness quorvane_mkdata platform quorvane_test_support)
