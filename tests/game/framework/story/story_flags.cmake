# Every story flag is a row of game/framework/story/story_flags.h: this fails on a
# FLAG_ constant defined anywhere else in game/ and on a number handed to the
# flag calls, naming file:line. The files still to move are listed in
# story_flags_pending.txt and only counted.
find_program(QUORVANE_PERL perl REQUIRED)
add_test(NAME story_flags.named_once
  COMMAND ${QUORVANE_PERL} ${CMAKE_CURRENT_LIST_DIR}/story_flag_names.pl
          ${PROJECT_SOURCE_DIR}/game/framework/story/story_flags.h ${PROJECT_SOURCE_DIR}/game
          --pending ${CMAKE_CURRENT_LIST_DIR}/story_flags_pending.txt)
# The check itself: what it must report and what it must let pass.
add_test(NAME story_flags.named_once_selftest
  COMMAND ${QUORVANE_PERL} ${CMAKE_CURRENT_LIST_DIR}/story_flag_names.pl
          --selftest ${CMAKE_CURRENT_LIST_DIR}/story_flag_names_cases.txt)
