# Video-1 movies written directly, without a codec library (the demo's long
# movies and the movie benchmark's), the sound tool's recordings and the
# opening's film.
quorvane_add_library(quorvane_video1 SOURCES ${CMAKE_CURRENT_LIST_DIR}/mkdata/video1_writer.cpp HOT)
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/recordings_demo.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/mkdata/opening_film.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/mkdata/recordings_demo.cpp PROPERTIES COMPILE_OPTIONS -O2)
target_link_libraries(quorvane_mkdata PUBLIC quorvane_video1 game_tools)
