# The investigation tools above the framework.
include(${CMAKE_CURRENT_LIST_DIR}/tools/tools.cmake)
target_link_libraries(game_boot PUBLIC game_tools)
