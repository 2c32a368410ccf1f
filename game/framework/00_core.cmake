# The object core: objects, lists, the game object, rooms and the engine
# entries, plus the first forms of the classes the per-tick order calls
# (later areas complete them and add their own sources with target_sources).
quorvane_add_library(game_framework
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/object.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/room_picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script.cpp
    ${CMAKE_CURRENT_LIST_DIR}/user.cpp
    ${CMAKE_CURRENT_LIST_DIR}/feature.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cursor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/intrface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/intrpuzz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/boot.cpp
  DEPS dvelt)
