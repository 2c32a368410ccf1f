# The scenario runner: plays scripts of input and expectations against the
# game on the headless backend (tests/scenarios/*.qvs).
quorvane_add_library(quorvane_script
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/script/scenario.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script/test_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script/scenario_words.cpp
  DEPS quorvane_harness game_framework platform)

add_executable(quorvane-script ${CMAKE_CURRENT_LIST_DIR}/script/main.cpp)
quorvane_target_defaults(quorvane-script)
target_link_libraries(quorvane-script PRIVATE quorvane_script)

# quorvane_scenario_area(FUNCTION SOURCES...): an area's scenario commands and
# expectations. FUNCTION (quorvane::FUNCTION(ScenarioTable&)) registers them;
# each area names its own in its own fragment beside this one.
function(quorvane_scenario_area function)
  target_sources(quorvane_script PRIVATE ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_SCENARIO_AREAS ${function})
endfunction()

# Once every fragment has named its area: the function that registers them all.
function(quorvane_write_scenario_areas)
  get_property(_areas GLOBAL PROPERTY QUORVANE_SCENARIO_AREAS)
  list(SORT _areas)
  set(_declare "")
  set(_call "")
  foreach(_area IN LISTS _areas)
    string(APPEND _declare "void ${_area}(ScenarioTable& table);\n")
    string(APPEND _call "    ${_area}(table);\n")
  endforeach()
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/scenario_areas.cpp)
  file(CONFIGURE OUTPUT ${_file} @ONLY CONTENT
"// Written by the build from the quorvane_scenario_area calls in tools/*.cmake.
#include \"tools/script/scenario_table.h\"

namespace quorvane {

@_declare@
void registerScenarioAreas(ScenarioTable& table) {
@_call@}

} // namespace quorvane
")
  target_sources(quorvane_script PRIVATE ${_file})
endfunction()
cmake_language(DEFER CALL quorvane_write_scenario_areas)

quorvane_scenario_area(registerCoreScenario ${CMAKE_CURRENT_LIST_DIR}/script/core_scenario.cpp)
