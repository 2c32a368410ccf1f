# Host services both the SDL backend and the program use: settings from the
# environment, the machine's memory, starting programs, the stderr log and
# PNG screenshots.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/env_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_processes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stderr_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp
)
target_link_libraries(platform PRIVATE PkgConfig::PNG)
