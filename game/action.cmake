# The action sequences above the framework.
include(${CMAKE_CURRENT_LIST_DIR}/action/action.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/action/pursuit.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/action/watch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/action/ying.cmake)
