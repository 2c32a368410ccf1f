# The suite's, the confrontation's and the dacha's demo data.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/finale_demo.cpp)
