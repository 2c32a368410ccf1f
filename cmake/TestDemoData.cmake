# The demo data folder the whole test run shares, written once before any test
# and checked untouched after the last.
#   cmake -DMKDATA=<quorvane-mkdata> -DDIR=<folder> -DSTEP=write -P TestDemoData.cmake
#   cmake -DDIR=<folder> -DSTEP=check -P TestDemoData.cmake
# `write` writes the folder anew and then lists every file with its size and
# time in DIR.manifest (the list is what marks the folder finished); `check`
# fails, naming the files, when the folder no longer matches the list: a test
# wrote into data every other test reads.
cmake_minimum_required(VERSION 3.22)

function(list_folder dir out)
  file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  list(SORT _files)
  set(_lines "")
  foreach(_f IN LISTS _files)
    file(SIZE "${dir}/${_f}" _size)
    file(TIMESTAMP "${dir}/${_f}" _time "%Y-%m-%dT%H:%M:%S" UTC)
    string(APPEND _lines "${_f} ${_size} ${_time}\n")
  endforeach()
  set(${out} "${_lines}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "write")
  file(REMOVE "${DIR}.manifest")
  file(REMOVE_RECURSE "${DIR}")
  execute_process(COMMAND "${MKDATA}" demo "${DIR}" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "the demo data was not written (${_rc})")
  endif()
  list_folder("${DIR}" _now)
  file(WRITE "${DIR}.manifest" "${_now}")
elseif(STEP STREQUAL "check")
  if(NOT EXISTS "${DIR}.manifest")
    message(FATAL_ERROR "no demo data manifest: the demo was never written")
  endif()
  file(READ "${DIR}.manifest" _then)
  list_folder("${DIR}" _now)
  if(NOT _now STREQUAL _then)
    file(WRITE "${DIR}.now" "${_now}")
    message(FATAL_ERROR "a test changed the shared demo data folder ${DIR}; "
      "compare ${DIR}.manifest with ${DIR}.now")
  endif()
else()
  message(FATAL_ERROR "STEP must be write or check")
endif()
