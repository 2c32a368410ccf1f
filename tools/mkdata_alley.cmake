# Max's office, the alley and Kneecap's pad: lines, the ambience and a close-up.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/alley_demo.cpp)
