# London and Blake's house: close-ups, sounds, streams, lines and the mail page.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/house_demo.cpp)
