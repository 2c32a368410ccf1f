# Text sprites and fonts, and the sprite cursor: part of the graphics library.
target_sources(dvelt_gfx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wintext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursor.cpp)
