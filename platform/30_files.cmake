# Host files: the game's drive letters and folders mapped onto this machine.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/host/path_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host/host_files.cpp
)
