# The helicopter: views, cursors, sounds, the throw's mail pages.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/heli_demo.cpp)
