# Fails when a library's source or header reached a header of the tree by a path relative to
# itself ("../ui/x.h") instead of through the library's include folder, where the build holds
# what each library may see. Reads what the compiler recorded that it opened (ninja's
# dependency log), so it speaks of the last build.
#   cmake -DNINJA=<ninja> -DBUILD=<build dir> -DSOURCE=<source dir> -P relative_includes.cmake
cmake_policy(SET CMP0007 NEW)
execute_process(COMMAND ${NINJA} -C ${BUILD} -t deps OUTPUT_VARIABLE deps RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not read the dependency log of ${BUILD}")
endif()
string(REPLACE ";" "\\;" deps "${deps}")
string(REPLACE "\n" ";" lines "${deps}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_re "${SOURCE}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" build_re "${BUILD}")
# Only the object lines and the files of the source tree outside the build folder matter.
list(FILTER lines INCLUDE REGEX "^[^ ]|^    ${source_re}/")
list(FILTER lines EXCLUDE REGEX "^    ${build_re}/")
set(target "")
set(own "")
set(found 0)
foreach(line ${lines})
  if(line MATCHES "^([^ ]*/)?CMakeFiles/([^/]+)\\.dir/")
    set(target ${CMAKE_MATCH_2})
    set(own "")
  elseif(line MATCHES "^    (.*)$")
    set(path ${CMAKE_MATCH_1})
    # The sources of tests, benchmarks and the executable see the whole tree.
    if(NOT target MATCHES "^ko_" OR target STREQUAL "ko_app")
      continue()
    endif()
    if(own STREQUAL "")
      set(own ${path})  # the first file of an object is its source
    else()
      file(RELATIVE_PATH rel_own ${SOURCE} ${own})
      file(RELATIVE_PATH rel ${SOURCE} ${path})
      message(SEND_ERROR "${target}: ${rel_own} reaches ${rel} by a relative path; include it as \"${rel}\" from a library that may see it")
      math(EXPR found "${found} + 1")
    endif()
  endif()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} relative include(s)")
endif()
message(STATUS "no relative includes")
