# The platform library: the interfaces, the headless backend and the small
# host services every backend shares. It links nothing SDL or FFmpeg: those
# live in their own libraries, so engine code that links only this cannot
# reach them. Other platform fragments add their sources to it with
# target_sources(platform PRIVATE ...).
quorvane_add_library(platform
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_chooser_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless/headless_parts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless/headless_platform.cpp
)
# Headless text is drawn with the fonts kept with the tests unless the
# caller names other faces (headless_platform.h).
target_compile_definitions(platform PRIVATE
  QUORVANE_PINNED_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")
