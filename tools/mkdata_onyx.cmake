# The Onyx scenes: the small rooms' pictures, the softball close-up, the ambience,
# the talks' lines and the dossier page.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/onyx_demo.cpp)
