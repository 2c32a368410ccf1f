# The smallest engine services: platform hand-over, game entries, errors and
# boxes, the allocator and its budget, the clock, pointer vectors, rectangles.
quorvane_add_library(dvelt_base
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/engine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameentry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/apperror.cpp
    ${CMAKE_CURRENT_LIST_DIR}/memory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/appclock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/appbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/appshell.cpp
  DEPS platform)
