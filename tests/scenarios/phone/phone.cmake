# The telephone keypad, the video call and the office computer on the demo
# data (the keypad's views, the call's texts and its 847-frame movie).
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)
