# The views test room and the cursor, text and sprite expectations.
target_sources(quorvane_script PRIVATE ${CMAKE_CURRENT_LIST_DIR}/script/view_rooms.cpp)
