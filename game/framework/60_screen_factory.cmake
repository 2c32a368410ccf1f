# The screen factory: tool and page screens by tool number or link name.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/screen_factory.cpp)
