# The program itself. It needs the game's boot, which arrives with the
# framework; until then there is nothing to run.
if(EXISTS ${PROJECT_SOURCE_DIR}/game/framework/game/boot.h)
  add_executable(quorvane ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  quorvane_target_defaults(quorvane)
  target_link_libraries(quorvane PRIVATE game_boot platform_sdl platform)
endif()
