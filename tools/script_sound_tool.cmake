# The sound-analysis tool's scenario expectation (the wave window's frame).
quorvane_scenario_area(registerSoundToolScenario ${CMAKE_CURRENT_LIST_DIR}/script/sound_tool_scenario.cpp)
