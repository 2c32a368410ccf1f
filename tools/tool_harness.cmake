# Driving tool screens in the headless game: shared by the tool tests and the
# scenario runner's tool commands.
quorvane_add_library(quorvane_tool_drive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/harness/tool_drive.cpp
          ${CMAKE_CURRENT_LIST_DIR}/harness/form_drive.cpp
  DEPS quorvane_harness game_framework dvelt platform)
