# The build's include check (cmake/CheckLayerIncludes.cmake) over small folders that break one
# rule each: it must fail on each, naming the file and the rule, and pass the clean one.
# cmake -DPROJECT_ROOT=... -DWORK=... -P CheckLayerIncludesTest.cmake
cmake_minimum_required(VERSION 3.20)
set(root ${PROJECT_ROOT}/test/fixtures/layer-check/src)
set(failures "")

# expect(FOLDER ALLOWED USES UNITS_APART PASSES MESSAGE)
function(expect folder allowed uses apart passes message)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYER=${folder} -DSOURCE_ROOT=${root} -DFOLDER=${folder}
      "-DALLOWED=${allowed}" "-DUSES=${uses}" -DUNITS_APART=${apart}
      -DSTAMP=${WORK}/${folder}-${apart}.ok -P ${PROJECT_ROOT}/cmake/CheckLayerIncludes.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(case "${folder} (allowed ${allowed}, uses '${uses}', apart ${apart})")
  if(passes AND NOT result EQUAL 0)
    string(APPEND failures "${case}: failed, expected to pass:\n${err}\n")
  elseif(NOT passes AND result EQUAL 0)
    string(APPEND failures "${case}: passed, expected to fail with '${message}'\n")
  elseif(NOT passes AND NOT err MATCHES "${message}")
    string(APPEND failures "${case}: failed without '${message}':\n${err}\n")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

expect(angle "angle" "" OFF FALSE "src/angle/Reach.cpp includes upper/Screen.h")
expect(angle "angle,upper" "" OFF TRUE "")
expect(library "library" "" OFF FALSE "src/library/Store.cpp includes <sqlite3.h>: layer library does not declare sqlite")
expect(library "library" "sqlite" OFF TRUE "")
expect(mutual "mutual" "" ON FALSE "mutual/First and mutual/Second include each other")
expect(mutual "mutual" "" OFF TRUE "")
expect(clean "clean,upper" "SDL" ON TRUE "")
expect(clean "clean,upper" "" ON FALSE "includes <SDL.h>: layer clean does not declare SDL")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
