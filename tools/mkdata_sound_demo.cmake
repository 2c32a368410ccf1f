# The sound test room's demo data (picture, sound and song).
function(quorvane_mkdata_add_sound_demo)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/sound_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_sound_demo)
