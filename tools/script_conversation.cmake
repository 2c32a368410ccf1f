# The conversation scenarios' rooms, the runner's movies (made up in memory,
# else the data folder's files through FFmpeg) and the movie expectations.
quorvane_scenario_area(registerConversationScenario ${CMAKE_CURRENT_LIST_DIR}/script/conversation_rooms.cpp)
target_link_libraries(quorvane_script PUBLIC platform_ffmpeg quorvane_mkdata)
