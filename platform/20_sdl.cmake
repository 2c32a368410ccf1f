# The SDL backend: the real window, its messages, boxes, the system dialog
# and the saved-game chooser. Only this library calls SDL, which it opens when
# the window starts (sdl_api.h).
quorvane_add_library(platform_sdl
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sdl/letterbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_events.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/label_font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/dialog_canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/system_dialog_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/system_dialog_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/file_chooser_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/message_box_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/message_box_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/volume_panel_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/volume_panel_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_platform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_api.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/x11_errors.cpp
  DEPS platform
)
quorvane_load_when_needed(platform_sdl SDL2 QUORVANE_SDL2_SONAMES)
quorvane_load_when_needed(platform_sdl X11 QUORVANE_X11_SONAMES)

# The dialogs' labels are written with a face the program carries inside it
# (label_font.h): the DejaVu Sans kept with the tests, the one copy in the tree.
set(_label_face "${PROJECT_SOURCE_DIR}/tests/data/fonts/DejaVuSans.ttf")
set(_label_face_source "${CMAKE_CURRENT_BINARY_DIR}/label_face.cpp")
add_custom_command(OUTPUT "${_label_face_source}"
  COMMAND ${CMAKE_COMMAND} -DINPUT=${_label_face} -DOUTPUT=${_label_face_source}
          -DNAMESPACE=platform -DSYMBOL=kLabelFace -P ${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake
  DEPENDS "${_label_face}" "${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake"
  COMMENT "Carrying the dialogs' label face in the program")
target_sources(platform_sdl PRIVATE "${_label_face_source}")
