# TGA, ATS and message-text writers of the test-data builder, added to the
# builder library once every fragment of this folder has been read.
set(QUORVANE_MKDATA_GFX_SOURCES ${CMAKE_CURRENT_LIST_DIR}/mkdata/gfx_writers.cpp)
# They encode every pixel of the demo's pictures and views, byte by byte: with
# -O2 even in sanitizer builds the demo data is written in half the time.
set_source_files_properties(${QUORVANE_MKDATA_GFX_SOURCES} PROPERTIES COMPILE_OPTIONS -O2)
function(quorvane_mkdata_add_gfx)
  if(TARGET quorvane_mkdata)
    target_sources(quorvane_mkdata PRIVATE ${QUORVANE_MKDATA_GFX_SOURCES})
  else()
    quorvane_add_library(quorvane_mkdata SOURCES ${QUORVANE_MKDATA_GFX_SOURCES})
  endif()
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_gfx)
