# The hotel in Heidelberg: pictures, the handcuffs, sounds, ambience and lines.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/hotel_demo.cpp)
