# Reze's office, Rurova's place and the developer rooms: ambience, pages and
# the saves that lead into the developer rooms.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/contacts_demo.cpp)
