# Every target of the project gets the same warnings and include root, so
# code includes headers as "platform/clock.h", "dvelt/res/advres.h", ...
set(QUORVANE_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough)

function(quorvane_target_defaults target)
  target_compile_options(${target} PRIVATE ${QUORVANE_WARNINGS})
  if(QUORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

set(QUORVANE_LIBRARY_PCH <cstdint> <cstring> <string> <string_view> <vector> <array> <span>
    <algorithm> <memory> <optional> <map> <sstream>)

# quorvane_add_library(name SOURCES ... [DEPS ...] [HOT])
# HOT marks blitters and decoders: built with -O2 even in debug/sanitizer builds
# so long headless runs stay quick.
function(quorvane_add_library name)
  cmake_parse_arguments(ARG "HOT" "" "SOURCES;DEPS" ${ARGN})
  # Shared in the sanitizer tree CI builds: each of its hundred test binaries
  # would otherwise copy most of the game (60 MB under the sanitizers) at
  # every link. Libraries that bring GoogleTest stay static, so a test
  # binary holds the one copy of its failure records.
  set(_type STATIC)
  if(QUORVANE_SHARED_LIBS AND NOT "GTest::gtest" IN_LIST ARG_DEPS)
    set(_type SHARED)
  endif()
  add_library(${name} ${_type} ${ARG_SOURCES})
  quorvane_target_defaults(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_HOT)
    target_compile_options(${name} PRIVATE -O2)
  endif()
  # Its header image is chosen once every fragment has run
  # (quorvane_library_headers).
  set_property(GLOBAL APPEND PROPERTY QUORVANE_LIBRARIES ${name})
endfunction()

# True in `out` when `target`, or a target it links, hands compile options to
# whoever links it (-pthread, a package's defines, ...).
function(quorvane_gets_interface_options target out)
  set(_seen "")
  set(_todo ${target})
  set(${out} FALSE PARENT_SCOPE)
  while(_todo)
    list(POP_FRONT _todo _t)
    foreach(_prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(_t STREQUAL target OR NOT _prop STREQUAL "LINK_LIBRARIES")
        get_target_property(_libs ${_t} ${_prop})
        foreach(_lib IN LISTS _libs)
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _lib "${_lib}")
          if(TARGET ${_lib} AND NOT _lib IN_LIST _seen)
            list(APPEND _seen ${_lib})
            list(APPEND _todo ${_lib})
            get_target_property(_opts ${_lib} INTERFACE_COMPILE_OPTIONS)
            if(_opts)
              set(${out} TRUE PARENT_SCOPE)
              return()
            endif()
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
endfunction()

# A header image of its own for `target`, when it has sources enough to repay
# building it (an image costs about what two sources do).
function(quorvane_own_headers target)
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH _sources _count)
  if(_count GREATER 2)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# The standard headers nearly every source includes are most of what a source
# costs to compile. A header image can only serve sources compiled with the
# flags it was built with, and building one costs as much as a few sources: so
# every library with the common flags shares one image (one more for the
# libraries the fuzzers' coverage instruments), and only a library with flags
# of its own (-O2, a package's -pthread) builds its own.
function(quorvane_library_headers)
  get_property(_libs GLOBAL PROPERTY QUORVANE_LIBRARIES)
  get_property(_common DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  list(APPEND _common ${QUORVANE_WARNINGS} -Werror)
  foreach(_lib IN LISTS _libs)
    get_target_property(_opts ${_lib} COMPILE_OPTIONS)
    if(NOT _opts)
      set(_opts "")
    endif()
    list(REMOVE_ITEM _opts ${_common})
    quorvane_gets_interface_options(${_lib} _inherits)
    get_target_property(_type ${_lib} TYPE)
    if(QUORVANE_SHARED_LIBS AND NOT _type STREQUAL "SHARED_LIBRARY")
      set(_inherits TRUE)
    endif()
    if(_inherits OR (_opts AND NOT _opts STREQUAL "-fsanitize=fuzzer-no-link"))
      quorvane_own_headers(${_lib} ${QUORVANE_LIBRARY_PCH})
      continue()
    endif()
    set(_donor quorvane_library_pch)
    if(_opts)
      set(_donor quorvane_library_pch_fuzz)
    endif()
    if(NOT TARGET ${_donor})
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${_donor}.cpp
        CONTENT "// Builds the header image the project's libraries share; nothing else.\n")
      add_library(${_donor} OBJECT ${CMAKE_BINARY_DIR}/${_donor}.cpp)
      # Shared libraries' sources are position-independent: so is their image.
      set_target_properties(${_donor} PROPERTIES POSITION_INDEPENDENT_CODE ${QUORVANE_SHARED_LIBS})
      quorvane_target_defaults(${_donor})
      target_compile_options(${_donor} PRIVATE ${_opts})
      target_precompile_headers(${_donor} PRIVATE ${QUORVANE_LIBRARY_PCH})
    endif()
    target_precompile_headers(${_lib} REUSE_FROM ${_donor})
  endforeach()
endfunction()

# A source given options of its own (say -O2 for one hot file) cannot read
# its library's header image, which was compiled without them: it compiles
# its headers itself. Runs once every fragment has added its sources.
function(quorvane_pch_exceptions)
  get_property(_libs GLOBAL PROPERTY QUORVANE_LIBRARIES)
  foreach(_lib IN LISTS _libs)
    get_target_property(_sources ${_lib} SOURCES)
    foreach(_src IN LISTS _sources)
      get_source_file_property(_opts ${_src} TARGET_DIRECTORY ${_lib} COMPILE_OPTIONS)
      get_source_file_property(_flags ${_src} TARGET_DIRECTORY ${_lib} COMPILE_FLAGS)
      if(_opts OR _flags)
        set_source_files_properties(${_src} TARGET_DIRECTORY ${_lib}
          PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
# After every fragment, the fuzzers' included (they add coverage flags).
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quorvane_library_headers)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quorvane_pch_exceptions)

# With clang, the code of a header image (`target`'s: an OBJECT library
# that builds one and nothing else) is compiled once into an object of its
# own: the inline functions and template instances the headers define. A
# source that reads the image then leaves them out instead of compiling them
# again (GoogleTest's are most of what a test file's code generation costs:
# the test files compile in a seventh less time), and whoever links such a
# source links the object too (QUORVANE_HEADER_CODE on `target`). Its
# functions are weak, as inline functions always are, so it may be linked
# beside sources that compiled their own copies.
function(quorvane_header_code target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  # Where CMake builds a target's header image, and from what.
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir)
  set_source_files_properties(${_dir}/cmake_pch.hxx.cxx PROPERTIES COMPILE_OPTIONS -fpch-codegen)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _config)
  separate_arguments(_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_config}}")
  set(_code ${CMAKE_CURRENT_BINARY_DIR}/${target}_code.o)
  set(_pic $<$<BOOL:$<TARGET_PROPERTY:${target},POSITION_INDEPENDENT_CODE>>:${CMAKE_CXX_COMPILE_OPTIONS_PIC}>)
  add_custom_command(OUTPUT ${_code}
    COMMAND ${CMAKE_CXX_COMPILER} ${_flags} ${_pic} $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>
            ${CMAKE_CXX${CMAKE_CXX_STANDARD}_STANDARD_COMPILE_OPTION} -c ${_dir}/cmake_pch.hxx.pch -o ${_code}
    DEPENDS ${_dir}/cmake_pch.hxx.pch ${target}
    COMMENT "Compiling the code of ${target}'s header image"
    COMMAND_EXPAND_LISTS VERBATIM)
  set_target_properties(${target} PROPERTIES QUORVANE_HEADER_CODE ${_code})
endfunction()

# quorvane_add_test(name [OWN_PCH] [GOLDEN_DIR dir] SOURCES ... DEPS ...): one GoogleTest binary,
# its cases registered with CTest one by one (with QUORVANE_TEST_PER_CASE off,
# as CI builds it, the binary is one CTest test), each after the run's demo
# data is written (QUORVANE_TEST_DEMO names it; tests/CMakeLists.txt sets it up).
# OWN_PCH for a binary whose libraries change how headers compile (SDL's
# flags turn threads on): it cannot use the shared header image. GOLDEN_DIR
# is where the binary's golden images and hashes live (QUORVANE_GOLDEN_DIR).
function(quorvane_add_test name)
  cmake_parse_arguments(ARG "OWN_PCH" "GOLDEN_DIR" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quorvane_target_defaults(${name})
  if(ARG_GOLDEN_DIR)
    target_compile_definitions(${name} PRIVATE QUORVANE_GOLDEN_DIR="${ARG_GOLDEN_DIR}")
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # GoogleTest's headers are most of what a test file costs to compile: they
  # are compiled once for every test binary (one header image of ~100 MB, not
  # one per binary).
  set(_headers <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <filesystem>)
  if(ARG_OWN_PCH)
    quorvane_own_headers(${name} ${_headers})
  else()
    if(NOT TARGET quorvane_test_pch)
      add_library(quorvane_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_pch.cpp)
      quorvane_target_defaults(quorvane_test_pch)
      target_link_libraries(quorvane_test_pch PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(quorvane_test_pch PRIVATE ${_headers})
      quorvane_header_code(quorvane_test_pch)
    endif()
    target_precompile_headers(${name} REUSE_FROM quorvane_test_pch)
    get_target_property(_code quorvane_test_pch QUORVANE_HEADER_CODE)
    if(_code)
      # The image's object holds every inline function of the headers, some
      # calling what no library defines (GoogleTest's printers of char8_t
      # text): the linker keeps only what the binary calls.
      target_sources(${name} PRIVATE ${_code})
      target_link_options(${name} PRIVATE LINKER:--gc-sections)
    endif()
  endif()
  # A box a test did not expect fails it (tests/support/unexpected_boxes.cpp).
  if(NOT TARGET quorvane_test_boxes)
    add_library(quorvane_test_boxes OBJECT ${PROJECT_SOURCE_DIR}/tests/support/unexpected_boxes.cpp)
    quorvane_target_defaults(quorvane_test_boxes)
    target_link_libraries(quorvane_test_boxes PRIVATE GTest::gtest)
  endif()
  target_link_libraries(${name} PRIVATE quorvane_test_boxes)
  set(_env "QUORVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
  set(_demo "QUORVANE_TEST_DEMO=set:${QUORVANE_TEST_DEMO}")
  if(QUORVANE_TEST_PER_CASE)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${_env}" ENVIRONMENT_MODIFICATION "${_demo}"
                 FIXTURES_REQUIRED demo_data)
  else()
    # The whole binary in one process: a test process under the sanitizers
    # costs about a third of a CPU second to start and end, which a run of
    # one process per case pays over a thousand times.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}"
      ENVIRONMENT_MODIFICATION "${_demo}" FIXTURES_REQUIRED demo_data TIMEOUT 1800)
  endif()
endfunction()

# quorvane_add_scenarios(DIR [DEMO]): every *.qvs script in DIR runs through
# quorvane-script as one CTest test named scenario.<file>. With DEMO the
# scripts play on the run's shared demo data folder (the runner takes
# QUORVANE_DATA from the environment) and save into a folder of their own,
# emptied at the start of every run.
function(quorvane_add_scenarios dir)
  cmake_parse_arguments(ARG "DEMO" "" "" ${ARGN})
  set(_env "QUORVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
  file(GLOB _scripts CONFIGURE_DEPENDS "${dir}/*.qvs")
  list(SORT _scripts)
  foreach(_script IN LISTS _scripts)
    get_filename_component(_name "${_script}" NAME_WE)
    if(ARG_DEMO)
      set(_saves "${CMAKE_BINARY_DIR}/test-output/saves/${_name}")
      add_test(NAME scenario.${_name} COMMAND quorvane-script --fresh-saves "${_saves}" "${_script}")
      set_tests_properties(scenario.${_name} PROPERTIES FIXTURES_REQUIRED demo_data
        ENVIRONMENT "${_env};QUORVANE_DATA=${QUORVANE_TEST_DEMO}")
    else()
      add_test(NAME scenario.${_name} COMMAND quorvane-script "${_script}")
      set_tests_properties(scenario.${_name} PROPERTIES ENVIRONMENT "${_env}")
    endif()
  endforeach()
endfunction()
