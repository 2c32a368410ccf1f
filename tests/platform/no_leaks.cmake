# Engine, game and tools reach libraries and the operating system only
# through the platform layer; this fails on any direct use, naming file:line.
# The data builder and the scenario runner write files as their job, so only
# they may open files without platform::Files.
find_program(QUORVANE_PERL perl REQUIRED)
add_test(NAME platform.no_leaks
  COMMAND ${QUORVANE_PERL} ${CMAKE_CURRENT_LIST_DIR}/no_leaks.pl
          ${PROJECT_SOURCE_DIR}/dvelt ${PROJECT_SOURCE_DIR}/game
          --files-allowed ${PROJECT_SOURCE_DIR}/tools)
# The check itself: what it must report and what it must let pass.
add_test(NAME platform.no_leaks_selftest
  COMMAND ${QUORVANE_PERL} ${CMAKE_CURRENT_LIST_DIR}/no_leaks.pl
          --selftest ${CMAKE_CURRENT_LIST_DIR}/no_leaks_cases.txt)
